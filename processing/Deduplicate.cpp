#include "processing/Deduplicate.h"

#include "core/Text.h"
#include "core/Yield.h"

std::string_view NameKey(std::string_view element) {
    const size_t annotation = element.find(" #[");
    return annotation == std::string_view::npos ? element : element.substr(0, annotation);
}

int32_t RemoveDuplicateDomains(WorkingData& data) {
    TextArray& domains = data.DomainArray;
    const std::span<TextArray::Element> elements = domains.Elements();
    std::string_view previousKey;
    size_t kept = 0;
    // Kept elements are moved down in place; their texts stay where they are in the array's pool,
    // so previousKey remains valid.
    // The texts lie in the order they were loaded, so in sorted order every one is a trip to memory:
    // the ones a few steps ahead are fetched while this one is compared.
    constexpr size_t kLookAhead = 16;
    for (size_t index = 0; index < elements.size(); ++index) {
        if (index + kLookAhead < elements.size()) {
            domains.PrefetchText(elements[index + kLookAhead]);
        }
        const std::string_view text = domains.Text(elements[index]);
        const std::string_view key = NameKey(text);
        if (key != previousKey) {
            elements[kept++] = elements[index];
            previousKey = key;
        } else {
            data.DuplicateArray.Append(text);
        }
    }
    YieldToUi();
    if (kept == 0) {
        domains.Redim(0);
    } else {
        domains.Truncate(static_cast<int32_t>(kept));
    }
    YieldToUi();
    YieldToUi();
    return static_cast<int32_t>(kept);
}

std::string SortedCaption(int32_t kept) { return Decimal(kept) + " Adresses triees"; }
