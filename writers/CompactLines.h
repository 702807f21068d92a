#pragma once
// Hosts lines that give one address several names, as Windows reads them: the names after the
// first are aliases of the same address, and every name after the ninth is ignored. A file of
// millions of names becomes many times shorter, and Windows reads it faster.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/TextFile.h"

inline constexpr int NamesPerCompactLine = 9;

// Whether a name may share a line with others: a name that is empty, or that holds a blank, a TAB
// or a "#", would read back as no name, several names or a comment; nor does one holding a
// control character, "!" or a double quote, which no host name holds.
bool SharesALine(std::string_view name);

// The lines of one name that does not share a line: address TAB name description, and with addWww
// the same with "www." in front of the name, as a file of one name per line has them.
void WriteOwnLines(OutputTextFile& file, std::string_view address, std::string_view name,
                   std::string_view description, bool addWww);

// Blocked names at one address, in the order they come: "address name name ...", one space
// between, up to nine names a line; with addWww each name's "www." twin follows it on the same
// line and counts as one of the nine, so a name and its twin never stand on two lines. A name with
// a description, or one that does not share a line, ends the line being filled and gets lines of
// its own (WriteOwnLines).
class CompactHostsLines {
public:
    CompactHostsLines(OutputTextFile& file, std::string_view address, bool addWww);
    CompactHostsLines(const CompactHostsLines&) = delete;
    CompactHostsLines& operator=(const CompactHostsLines&) = delete;

    void Add(std::string_view name, std::string_view description = {});
    // Writes the line being filled; call it after the last name.
    void Finish();

private:
    OutputTextFile& file_;
    std::string_view address_;
    bool addWww_;
    std::string line_;  // the line being filled, its first used_ bytes
    size_t used_ = 0;
    int names_ = 0;  // on the line being filled, twins included
};
