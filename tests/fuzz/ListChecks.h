#pragma once
// Checks the list-reader fuzzers make on the lists a reader filled.

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/WorkingData.h"
#include "readers/HostsReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HostsRoundTrip.h"
#include "tests/support/ListDump.h"

// What holds for the entry lists after a reader has read any bytes, and after renames, and what
// survives writing them as a hosts file and reading that back; shared by the hosts-reader and
// domain-list targets.

// Every entry of one list.
inline void CheckEntries(const EntryList& list) {
    std::set<std::string> keys;
    for (int32_t position = 1; position <= list.Count(); ++position) {
        const HostEntry entry = list.Item(position);
        const std::string_view name = entry.Domaine;
        Require(!name.empty(), "no entry has an empty name");
        Require(name.find('#') == std::string_view::npos, "a name stops in front of its comment");
        Require(!name.starts_with("www."), "every leading www. is gone");
        Require(keys.insert(LowerAscii(name)).second, "no two entries share a key, ASCII case ignored");
        Require(list.Contains(LowerAscii(name)), "an entry is found by its key in any case");

        const std::string_view comment = entry.Description;
        const size_t hash = comment.find('#');
        Require(comment.empty() || hash == 0 || (hash == 1 && (comment[0] == ' ' || comment[0] == '\t')),
                "a comment is its #, with the blank or TAB in front of it");
        Require(comment.empty() || (TrimBlanks(comment) != "" && TrimBlanks(comment) != "#"),
                "a bare # is no comment");
    }
}

// The lists saved as a hosts file in every way and opened again: every entry comes back
// (SavedListsReadBack).
inline void CheckSavesReadBack(const WorkingData& data, ListSource source, const RenamedRows& renamed) {
    const std::string failed = SavedListsReadBack(
        data, source, renamed, [](std::string_view name) { return ScratchFolder::Instance().File(name); });
    if (!failed.empty()) {
        std::fprintf(stderr, "%s\n", failed.c_str());
    }
    Require(failed.empty(), "a save of the lists, opened again, gives back every entry");
}
