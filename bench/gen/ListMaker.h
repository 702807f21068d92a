#pragma once

// Makes the benchmark input files: hosts files and plain name lists of a given size.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/gen/NameMaker.h"
#include "bench/gen/Random.h"

// The two kinds of input the benchmarks read.
enum class ListKind {
    Hosts,    // address and name per line: mostly "0.0.0.0 name", some "127.0.0.1<TAB>name"
    Domains,  // one bare name per line
};

// Makes the lines of a benchmark input, one at a time, in the mix of real blocklists: comment and
// blank lines, "www." twins of about 40% of the names, about 10% repeated names, some names in
// upper or mixed case, some inline comments and (hosts only) "::1" lines and entries pointed at
// other addresses. Names never repeat by accident: every repeat is one of the 10%.
class ListMaker {
public:
    ListMaker(ListKind kind, uint64_t seed);

    // The first lines of the file: a comment block and, for hosts, the usual localhost entries.
    std::vector<std::string> Header(int64_t lines) const;

    // Appends one line, ending with LF, to out.
    void AppendLine(std::string& out);

private:
    void AppendHostsLine(std::string& out);
    void AppendDomainLine(std::string& out);
    void AppendComment(std::string& out);
    void AppendBlank(std::string& out);
    void AppendName(std::string& out);  // a twin due, a repeat or a new name, case mixed at times
    void AppendFreshName(std::string& name);
    void AppendInlineComment(std::string& out);
    void MixCase(std::string& name);
    void Remember(const std::string& name);

    ListKind kind_;
    uint64_t seed_;
    Random random_;
    NameMaker names_;
    std::string pendingTwin_;             // the "www." twin that the next entry line carries
    std::string pendingAddress_;          // the address in front of that twin
    std::string history_;                 // every name written so far, back to back
    std::vector<uint32_t> starts_;        // where each name begins in history_ (one extra at the end)
    std::unordered_set<uint64_t> fresh_;  // hashes of the new names made so far
    std::string scratch_;
};
