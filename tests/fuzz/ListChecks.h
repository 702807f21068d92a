#pragma once
// Checks the list-reader fuzzers make on the lists a reader filled.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/WorkingData.h"
#include "readers/HostsReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ListDump.h"
#include "writers/HostsWriter.h"

// What holds for the entry lists after a reader has read any bytes, and what survives writing
// them as a hosts file and reading that back; shared by the hosts-reader and domain-list targets.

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

// Whether the line the writer makes of an entry reads back as that entry. Lines are written
// without quoting and read back through the hosts reader, so an entry makes the trip only when
// none of these applies:
// - a comma or line end in it (possible inside quotes) splits the written line;
// - a blank inside a domain-list name (a b) makes the line one of several names;
// - blanks and TABs at the end of the line go with the reader's trimming;
// - a name whose letters all stood in its "www." prefix (www.1) fails the reader's letter test;
// - a domain-list name keeps its case, so WWW.ads.example reads back lower-cased and loses its www.
inline bool ReadsBack(const HostEntry& entry, std::string_view address) {
    const std::string text = LowerAscii(std::string(entry.Domaine).append(entry.Description));
    const auto splits = [](std::string_view part) {
        return part.find_first_of(",\r\n") != std::string_view::npos;
    };
    return !splits(text) && !splits(address) && entry.Domaine.find(' ') == std::string_view::npos &&
           text.back() != ' ' && text.back() != '\t' && HasLetter(text) && !text.starts_with("www.");
}

inline std::string Row(std::string_view name, std::string_view comment, std::string_view address) {
    return LowerAscii(name) + "|" + LowerAscii(comment) + "|" + std::string(address);
}

// Written with addWww and redirectAddress, one name a line or up to nine (compactLines), and read
// back with the hosts reader, the lists come back as they were, names and comments lower-cased,
// behind the localhost and MarkerHost entries of the header, and with every blocked entry at
// redirectAddress. Skipped when an entry cannot make the trip (ReadsBack).
inline void CheckRoundTrip(const WorkingData& data, bool addWww, std::string_view redirectAddress,
                           bool compactLines) {
    std::vector<std::string> block{Row("localhost", "", "127.0.0.1"), Row(MarkerHost, "", "127.0.0.1")};
    std::vector<std::string> redirect;
    for (int32_t position = 1; position <= data.BlockList.Count(); ++position) {
        const HostEntry entry = data.BlockList.Item(position);
        if (!ReadsBack(entry, redirectAddress)) {
            return;
        }
        if (!EqualsIgnoreAsciiCase(entry.Domaine, "localhost") &&
            !EqualsIgnoreAsciiCase(entry.Domaine, MarkerHost)) {
            block.push_back(Row(entry.Domaine, entry.Description, redirectAddress));
        }
    }
    for (int32_t position = 1; position <= data.RedirectList.Count(); ++position) {
        const HostEntry entry = data.RedirectList.Item(position);
        if (!ReadsBack(entry, entry.Redirection)) {
            return;
        }
        redirect.push_back(Row(entry.Domaine, entry.Description, entry.Redirection));
    }
    const std::string path = ScratchFolder::Instance().File("written-hosts.txt");
    WriteHostsFromLists(data, path, addWww, redirectAddress, "01/02/2024 10:00:00", compactLines);
    WorkingData back;
    ReadHostsFile(back, path);
    Require(Rows(back.BlockList) == block, "the block list reads back as written");
    Require(Rows(back.RedirectList) == redirect, "the redirect list reads back as written");
}

inline void CheckRoundTrips(const WorkingData& data) {
    for (const bool compactLines : {false, true}) {
        CheckRoundTrip(data, false, "0.0.0.0", compactLines);
        CheckRoundTrip(data, true, "127.0.0.1", compactLines);
    }
}
