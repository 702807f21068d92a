#pragma once

// The data every command works on: the two lists, the domain array, its duplicates and errors, and
// the save options.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/EntryList.h"
#include "core/TextArray.h"

// The host name that every generated hosts file names after localhost, and that the domain-array
// loader skips, so that a file written by the program loads back without it.
inline constexpr std::string_view MarkerHost = "vornak.hosts.local";

// Everything a run keeps: made when the main window loads, discarded when the program ends.
// One instance lives for the run and is passed by reference; each test makes its own.
struct WorkingData {
    // The two entry lists, shown by the main window's upper and lower list.
    EntryList BlockList;     // entries pointed at 127.0.0.1 or 0.0.0.0, and loaded domain lists
    EntryList RedirectList;  // entries pointed at any other address

    // The domain-array path: loaded names, the duplicates of the last sort, rejected lines.
    TextArray DomainArray;
    TextArray DuplicateArray;
    TextArray ErrorArray;
    // Where, in the domain array's pool, the texts that the last "Trier" kept end: the names loaded
    // since lie above. What puts the array back in order when a "Trier" runs out of memory.
    StringPool::Ref SortedTextsEnd = 0;

    // Save options, set only by the options dialog.
    std::string RedirectAddress;
    bool AddWwwLines = false;
    bool CompactLines = false;  // blocked names up to nine a line, as Windows reads them
    bool OptionsAccepted = false;

    int32_t LoadCount = 0;      // loads that ran their reader to the end; never decreased
    int32_t ProgressCount = 0;  // adds the running reader has attempted; shown by the loading window

    std::string PathA;      // the file chosen by the last load command; empty when cancelled
    std::string HostsPath;  // the system hosts file, set at start-up

    // What a menu load last wrote on the status line, the lists' count, and LoadCount then: while
    // the line still shows it, a removal of rows brings it up to date (ui/ListsCountStatus.h).
    struct StatusText {
        std::string text;
        int32_t loadCount = -1;
    };
    StatusText ListsCountShown;
};
