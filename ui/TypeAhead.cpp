// The text that typing in a list builds, and where its search starts.

#include "ui/TypeAhead.h"

#include <string_view>

// Decodes each UTF-16 unit to UTF-8 and adds it to the text kept between calls, or starts that
// text anew after a pause.
std::optional<TypeAhead::Search> TypeAhead::Type(char16_t unit, uint32_t now, uint32_t interval) {
    const char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char character[Utf16ToUtf8::MaxOutput(2)];
    const size_t size = utf8_.Convert(bytes, sizeof bytes, character);
    if (size == 0) {
        return std::nullopt;
    }
    const std::string_view typed(character, size);
    // Unsigned subtraction survives the clock's wrap: 0x10 after 0xFFFFFFF0 gives 32 ms.
    if (typed_.empty() || now - last_ >= interval) {
        typed_.clear();
        first_ = typed;
        repeated_ = true;
    } else {
        repeated_ = repeated_ && typed == first_;
    }
    typed_ += typed;
    last_ = now;
    // "a", "a" searches "a" again; "a", "b" searches "ab".
    if (repeated_ && typed_.size() > first_.size()) {
        return Search{first_, true};
    }
    return Search{typed_, false};
}
