// Storing what the domain-array loader keeps, by the growth rule.

#include "readers/DomainArrayStore.h"

#include "core/Text.h"
#include "core/Yield.h"

void DomainArrayStore::StoreAt(TextArray& array, int32_t index, std::string_view text) {
    if (array.IsAllocated() && index == array.Count()) {
        array.Append(text);  // nearly always: one above the last element
        return;
    }
    array.RedimPreserve(index);
    array.Set(index, text);
}

void DomainArrayStore::Name(std::string_view name) {
    StoreAt(names_, nextName_++, name);
    YieldToUi();
}

void DomainArrayStore::UsualName(std::string_view asRead) {
    if (names_.IsAllocated() && nextName_ == names_.Count()) {
        names_.AppendLowerCase(asRead);  // nearly always: lower-cased as it is stored
        ++nextName_;
        YieldToUi();
        return;
    }
    Name(LowerAscii(asRead));
}

void DomainArrayStore::Error(std::string_view field) { StoreAt(errors_, nextError_++, field); }
