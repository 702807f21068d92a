// The letter test of the hosts lines' rules.

#include "readers/HostsLineRules.h"

bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}
