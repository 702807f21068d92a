#pragma once
// What a save of the lists as a hosts file must give back when it is opened again, checked over
// lists read from any file and renamed as a user could; shared by the fuzzers and the unit tests.

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/WorkingData.h"
#include "readers/HostsReader.h"
#include "tests/support/EventLog.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/ListDump.h"
#include "tests/support/ModelList.h"
#include "tests/support/ScriptedDesktop.h"
#include "ui/MainCommands.h"
#include "writers/HostsWriter.h"

// A file of the given name in a folder of the caller's, as the program takes paths.
using ScratchFile = std::function<std::string(std::string_view name)>;

// Texts to rename rows to, made of a file's bytes: its first lines as they stand (a whole hosts
// line is several names), every other one without the address in front of its first blank or TAB.
inline std::vector<std::string> RenameTextsFrom(std::string_view bytes) {
    std::vector<std::string> texts;
    for (size_t at = 0; at < bytes.size() && texts.size() < 8;) {
        const size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        const size_t separator = line.find_first_of(" \t");
        if (texts.size() % 2 == 1 && separator != std::string_view::npos) {
            line.remove_prefix(separator + 1);
        }
        texts.emplace_back(line);
        at = end + 1;
    }
    return texts;
}

// The rows a user renamed, by list position.
struct RenamedRows {
    std::set<int32_t> block;
    std::set<int32_t> redirect;
};

// Renames rows through the window's command, as F2 and a text typed would: the k-th text goes to a
// row of the block list for an even k, of the redirect list for an odd one, spread over the list.
// A text the command refuses leaves its row as it was. Gives the rows the command renamed.
inline RenamedRows RenameRows(WorkingData& data, const std::vector<std::string>& texts) {
    EventLog log;
    FakeSystem system(log);
    ScriptedDesktop desktop(log);
    MainCommands commands(data, system, desktop);
    RenamedRows renamed;
    for (size_t k = 0; k < texts.size(); ++k) {
        const bool block = k % 2 == 0;
        const int32_t count = block ? data.BlockList.Count() : data.RedirectList.Count();
        if (count > 0) {
            const auto row = static_cast<int32_t>(k * 7919 % static_cast<size_t>(count)) + 1;
            if (commands.RenameRow(block ? ListView::ListView1 : ListView::ListView2, row, texts[k])) {
                (block ? renamed.block : renamed.redirect).insert(row);
            }
        }
    }
    return renamed;
}

// Where the lists came from: a name list brings names a hosts file cannot.
enum class ListSource { HostsFile, NameList };

// Whether the line a save writes for an entry, address TAB name comment, must read back as that
// entry. What may keep it from doing so is what only a quoted field brings: a comma, a CR or an
// LF (a field ends there), a blank or TAB at the end of the line (the reader drops it); and a name
// whose only letters stood in its "www." (the reader's test of a line of one word counts the
// comment's letters too). A name list also brings names with a blank inside (several names on a
// hosts line) or a leading "WWW." in capitals. A name the user gave a row must read back as
// itself: only its address and its comment are excused.
inline bool ComesBackWhole(const HostEntry& entry, std::string_view address, ListSource source,
                           bool renamed) {
    const auto endsAField = [](std::string_view text) {
        return text.find_first_of(",\r\n") != std::string_view::npos;
    };
    const auto endsBlank = [](std::string_view text) {
        return !text.empty() && (text.back() == ' ' || text.back() == '\t');
    };
    const std::string_view name = entry.Domaine;
    const std::string_view comment = entry.Description;
    if (endsAField(address) || endsAField(comment) || endsBlank(comment)) {
        return false;
    }
    const bool nameCut =
        endsAField(name) || (comment.empty() && endsBlank(name)) ||
        !HasLetterAnyCase(std::string(name).append(comment)) ||
        (source == ListSource::NameList &&
         (name.find(' ') != std::string_view::npos || EqualsIgnoreAsciiCase(name.substr(0, 4), "www.")));
    return renamed || !nameCut;
}

struct ListRows {
    std::vector<std::string> block;
    std::vector<std::string> redirect;
    bool operator==(const ListRows&) const = default;
};

inline ListRows RowsOf(const WorkingData& data) { return {Rows(data.BlockList), Rows(data.RedirectList)}; }

// Where two readings differ first, for the report of a failure.
inline std::string FirstDifference(const ListRows& wanted, const ListRows& got) {
    const auto differ = [](const char* list, const std::vector<std::string>& a,
                           const std::vector<std::string>& b) -> std::string {
        const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        if (left == a.end() && right == b.end()) {
            return {};
        }
        return std::string(list) + " row " + std::to_string(left - a.begin() + 1) + ": wanted \"" +
               (left == a.end() ? "(none)" : *left) + "\", got \"" + (right == b.end() ? "(none)" : *right) +
               "\"";
    };
    const std::string block = differ("block", wanted.block, got.block);
    return block.empty() ? differ("redirect", wanted.redirect, got.redirect) : block;
}

// What opening a file the lists were saved to gives, one name a line, worked out entry by entry:
// the header's localhost and MarkerHost first, then each line in the order the writer writes them.
// An entry that comes back whole (ComesBackWhole) adds itself, lower-cased, at the address of its
// line; any other line gives what it gives read as a line of its own (a name cut at its comma, the
// names after it, nothing for a name without a letter). Every add goes to its list as the reader's
// do: a name already held is refused.
inline ListRows ExpectedReadBack(const WorkingData& data, bool addWww, std::string_view redirectAddress,
                                 ListSource source, const RenamedRows& renamed, const ScratchFile& file) {
    ModelList block;
    ModelList redirect;
    block.Add("localhost", "", "127.0.0.1");
    block.Add(std::string(MarkerHost), "", "127.0.0.1");
    const auto add = [&](ModelList& list, const EntryList& entries) {
        for (int32_t position = 1; position <= entries.Count(); ++position) {
            const HostEntry entry = entries.Item(position);
            list.Add(std::string(entry.Domaine), std::string(entry.Description),
                     std::string(entry.Redirection));
        }
    };
    const auto line = [&](const HostEntry& entry, std::string_view address, std::string_view prefix,
                          ModelList& list, bool renamedRow) {
        if (ComesBackWhole(entry, address, source, renamedRow)) {
            list.Add(LowerAscii(entry.Domaine), LowerAscii(entry.Description), std::string(address));
            return;
        }
        // Behind a comment line: a byte order mark at the start of a file would count as one.
        const std::string alone = std::string("#\r\n")
                                      .append(address)
                                      .append("\t")
                                      .append(prefix)
                                      .append(entry.Domaine)
                                      .append(entry.Description)
                                      .append("\r\n");
        std::ofstream(file("own-line.txt"), std::ios::binary) << alone;
        WorkingData read;
        ReadHostsFile(read, file("own-line.txt"));
        add(block, read.BlockList);
        add(redirect, read.RedirectList);
    };
    const auto pass = [&](const EntryList& entries, bool blocked, std::string_view prefix) {
        for (int32_t position = 1; position <= entries.Count(); ++position) {
            const HostEntry entry = entries.Item(position);
            line(entry, blocked ? redirectAddress : entry.Redirection, prefix, blocked ? block : redirect,
                 (blocked ? renamed.block : renamed.redirect).contains(position));
        }
    };
    pass(data.RedirectList, false, "");
    pass(data.BlockList, true, "");
    if (addWww) {
        pass(data.RedirectList, false, "www.");
        pass(data.BlockList, true, "www.");
    }
    return {block.rows, redirect.rows};
}

// The lists saved as a hosts file, to 0.0.0.0 without "www." lines and to 127.0.0.1 with them,
// one name a line and up to nine, and each file opened again: one name a line gives back what
// ExpectedReadBack works out, and nine names a line exactly what one name a line gives back.
// Empty when all of it holds; otherwise what did not.
inline std::string SavedListsReadBack(const WorkingData& data, ListSource source, const RenamedRows& renamed,
                                      const ScratchFile& file) {
    struct Save {
        bool addWww;
        std::string_view address;
    };
    for (const Save save : {Save{false, "0.0.0.0"}, Save{true, "127.0.0.1"}}) {
        const std::string what = save.addWww ? " (with www. lines)" : " (without www. lines)";
        const ListRows expected = ExpectedReadBack(data, save.addWww, save.address, source, renamed, file);
        ListRows onePerLine;
        for (const bool compact : {false, true}) {
            WriteHostsFromLists(data, file("saved-hosts.txt"), save.addWww, save.address,
                                "01/02/2024 10:00:00", compact);
            WorkingData back;
            ReadHostsFile(back, file("saved-hosts.txt"));
            const ListRows rows = RowsOf(back);
            if (!compact && rows != expected) {
                return "one name a line does not give back every entry" + what + ": " +
                       FirstDifference(expected, rows);
            }
            if (compact && rows != onePerLine) {
                return "nine names a line does not give back what one name a line gives back" + what + ": " +
                       FirstDifference(onePerLine, rows);
            }
            onePerLine = rows;
        }
    }
    return {};
}
