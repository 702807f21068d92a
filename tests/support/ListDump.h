#pragma once

#include <string>
#include <vector>

#include "core/EntryList.h"

// A list as "Domaine|Description|Redirection" rows, for comparing whole lists in one assertion.
inline std::vector<std::string> Rows(const EntryList& list) {
    std::vector<std::string> rows;
    for (int32_t position = 1; position <= list.Count(); ++position) {
        const HostEntry entry = list.Item(position);
        rows.push_back(std::string(entry.Domaine) + "|" + std::string(entry.Description) + "|" +
                       std::string(entry.Redirection));
    }
    return rows;
}
