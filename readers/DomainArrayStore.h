#pragma once
// Where the domain-array loader puts what it keeps.

#include <cstdint>
#include <string_view>

#include "core/TextArray.h"
#include "core/Yield.h"

// The next stored name goes at the next name index of the names, the next rejected field at the
// next error index of the errors, each index then growing by one; to store at index i, the array
// is resized so that i is its last index, the elements below it kept.
class DomainArrayStore {
public:
    DomainArrayStore(TextArray& names, TextArray& errors, int32_t firstName, int32_t firstError)
        : names_(names), errors_(errors), nextName_(firstName), nextError_(firstError) {}

    // Stores a name, then yields, as the loader does after every name it stores.
    void Name(std::string_view name) {
        StoreAt(names_, nextName_++, name);
        YieldToUi();
    }
    // The same for a usual hosts line's name as read (see UsualHostsName), stored lower-cased.
    void UsualName(std::string_view asRead);
    void Error(std::string_view field) { StoreAt(errors_, nextError_++, field); }

private:
    static void StoreAt(TextArray& array, int32_t index, std::string_view text) {
        if (array.IsAllocated() && index == array.Count()) {
            array.Append(text);  // nearly always: one above the last element
            return;
        }
        array.RedimPreserve(index);
        array.Set(index, text);
    }

    TextArray& names_;
    TextArray& errors_;
    int32_t nextName_;
    int32_t nextError_;
};
