#pragma once
// A plain entry list, for the models the tests compare the real lists with row by row.

#include <set>
#include <string>
#include <vector>

struct ModelList {
    std::vector<std::string> rows;  // "Domaine|Description|Redirection", as Rows gives them
    std::set<std::string> keys;     // lower-cased names

    // Refused when the name is empty or its key is held already, ASCII case ignored.
    void Add(const std::string& name, const std::string& comment, const std::string& address) {
        std::string key = name;
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        if (!name.empty() && keys.insert(key).second) {
            rows.push_back(name + "|" + comment + "|" + address);
        }
    }
};
