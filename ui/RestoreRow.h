#pragma once

// One row of the restore dialog, as it shows it.

#include <string>

struct RestoreRow {
    std::string backup;   // the backup's path; "" for the last row, the empty hosts file
    std::string when;     // the date and time in the backup's name, or the last row's text
    std::string size;     // "" in the last row
    std::string entries;  // "" in the last row
};
