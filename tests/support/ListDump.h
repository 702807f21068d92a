#pragma once

#include <string>
#include <vector>

#include "core/EntryList.h"
#include "core/TextArray.h"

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

// An array's elements, index 0 up.
inline std::vector<std::string> Texts(const TextArray& array) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < array.Count(); ++i) {
        texts.emplace_back(array.Get(i));
    }
    return texts;
}
