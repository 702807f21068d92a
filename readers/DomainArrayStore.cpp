// Storing a usual hosts line's name as the domain-array loader keeps it.

#include "readers/DomainArrayStore.h"

#include "core/Text.h"
#include "core/Yield.h"

void DomainArrayStore::UsualName(std::string_view asRead) {
    if (names_.IsAllocated() && nextName_ == names_.Count()) {
        names_.AppendLowerCase(asRead);  // nearly always: lower-cased as it is stored
        ++nextName_;
        YieldToUi();
        return;
    }
    Name(LowerAscii(asRead));
}
