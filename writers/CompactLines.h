#pragma once
// Hosts lines that give one address several names, as Windows reads them: the names after the
// first are aliases of the same address, and every name after the ninth is ignored. A file of
// millions of names becomes many times shorter, and Windows reads it faster.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/MemoryLimit.h"
#include "core/TextFile.h"

inline constexpr int NamesPerCompactLine = 9;

// Whether a name may share a line with others and read back from it as from a line of its own.
// A name that is empty, or that holds a blank, a TAB or a "#", would read back as no name, several
// names or a comment; one holding a comma, a CR or an LF (only a quoted field brings them) would
// end the line's field and lose the names after it; nor does one holding another control
// character, "!" or a double quote share, which no host name holds. Nor does a name without a
// letter ("1.2.3.4", from "www.1.2.3.4"): its own line gives nothing back, and its "www." twin
// beside it would bring it back where a file of one name per line does not.
bool SharesALine(std::string_view name);

// The line of one name that does not share a line, address TAB prefix name description: the
// plain line, and with the prefix "www." its twin, as a file of one name per line has them.
void WriteOwnLine(OutputTextFile& file, std::string_view address, std::string_view name,
                  std::string_view description, std::string_view prefix = {});

// Blocked names at one address, in the order they come: "address name name ...", one space
// between, up to nine names a line; with addWww each name's "www." twin follows it on the same
// line and counts as one of the nine, so a name and its twin never stand on two lines. A name with
// a description, or one that does not share a line, ends the line being filled and gets its plain
// line (WriteOwnLine) where a file of one name per line has it. Its "www." line comes where that
// file has it too, in the pass of "www." lines after all the plain ones: with addWww the writer
// marks which names had lines of their own (a bit a name, so a list of millions costs little),
// and ForEachOwnLine gives them back for that pass. So every line but the shared ones stands in
// the order a file of one name per line gives it.
class CompactHostsLines {
public:
    CompactHostsLines(OutputTextFile& file, std::string_view address, bool addWww);
    CompactHostsLines(const CompactHostsLines&) = delete;
    CompactHostsLines& operator=(const CompactHostsLines&) = delete;

    void Add(std::string_view name, std::string_view description = {});
    // Writes the line being filled; call it after the last name.
    void Finish();

    // With addWww, the places (from 0, in the order Add was called) of the names that had lines
    // of their own, in order.
    template <typename Visit>
    void ForEachOwnLine(Visit visit) const {
        for (size_t word = 0; word < ownLines_.size(); ++word) {
            for (uint64_t bits = ownLines_[word]; bits != 0; bits &= bits - 1) {
                visit(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
            }
        }
    }

private:
    void MarkOwnLine(size_t index);

    OutputTextFile& file_;
    std::string_view address_;
    bool addWww_;
    std::string line_;  // the line being filled, its first used_ bytes
    size_t used_ = 0;
    int names_ = 0;                      // on the line being filled, twins included
    size_t given_ = 0;                   // names added so far
    memory::Vector<uint64_t> ownLines_;  // a bit a name given, set for the names with lines of their own
};
