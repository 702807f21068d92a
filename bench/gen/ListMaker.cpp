// The benchmark input files, line by line, with repeats, comments and odd spacing in fixed shares.

#include "bench/gen/ListMaker.h"

#include <array>
#include <string_view>

namespace {

// Shares of the body lines, in thousandths.
constexpr uint32_t kCommentLines = 15;
constexpr uint32_t kBlankLines = 10;
constexpr uint32_t kLoopback6Lines = 5;  // "::1 name"
constexpr uint32_t kRedirectLines = 10;  // a name pointed at some other address
constexpr uint32_t kTabEntries = 150;    // of the entries, "127.0.0.1<TAB>name" instead of "0.0.0.0 name"
// Applies to names that are not twins. Of 1000 such names 135 are repeats and 865 are new; 40% of
// the new ones bring a twin, about 346 more names, so repeats come to 135 of 1346.
constexpr uint32_t kRepeats = 135;       // a name written before (10% of the names)
constexpr uint32_t kWwwTwins = 400;      // a new name followed by its "www." twin
constexpr uint32_t kMixedCase = 30;
constexpr uint32_t kInlineComments = 20;
constexpr uint32_t kTrailingBlanks = 10;
constexpr uint32_t kDoubleBlanks = 10;  // two blanks between address and name

constexpr std::array<std::string_view, 6> kRedirectAddresses = {
    "10.0.0.5", "192.168.1.20", "127.0.0.53", "1.2.3.4", "172.16.0.10", "203.0.113.7",
};

constexpr std::array<std::string_view, 6> kCommentTexts = {
    "# Ads and trackers",
    "# --- section ---",
    "#",
    "# Malware and phishing domains",
    "# Added by the maintainers, see the issue tracker",
    "#=====================================",
};

constexpr std::array<std::string_view, 5> kInlineTexts = {
    " # ads", "\t# tracker", " #malware", " # added 2024-10-01", "  # telemetry",
};

// FNV-1a, 64 bits wide, so that fresh_ holds eight bytes per name instead of its text. The cast
// gives the same result whether char is signed or not.
uint64_t Fnv1a(std::string_view text) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    return h;
}

}  // namespace

// names_ keeps a reference to random_, so both draw from one sequence: adding, dropping or
// reordering a draw changes the output after it.
ListMaker::ListMaker(ListKind kind, uint64_t seed)
    : kind_(kind), seed_(seed), random_(seed), names_(random_) {
    starts_.push_back(0);
}

// Draws nothing from random_, and its localhost names are not remembered, so they are not picked
// as repeats.
std::vector<std::string> ListMaker::Header(int64_t lines) const {
    std::vector<std::string> header = {
        "# Title: generated blocklist for the Vornak benchmarks",
        "# Seed: " + std::to_string(seed_) + ", lines: " + std::to_string(lines),
        "#",
    };
    if (kind_ == ListKind::Hosts) {
        for (const char* line : {"127.0.0.1 localhost", "127.0.0.1 localhost.localdomain", "127.0.0.1 local",
                                 "255.255.255.255\tbroadcasthost", "::1 localhost", "::1 ip6-localhost",
                                 "fe80::1%lo0 localhost", "0.0.0.0 0.0.0.0"}) {
            header.emplace_back(line);
        }
        header.emplace_back("#");
    }
    header.emplace_back("# Start of entries");
    return header;
}

void ListMaker::AppendLine(std::string& out) {
    if (kind_ == ListKind::Hosts) {
        AppendHostsLine(out);
    } else {
        AppendDomainLine(out);
    }
    out.push_back('\n');
}

void ListMaker::AppendHostsLine(std::string& out) {
    // A twin due skips the roll and reuses pendingAddress_, so it directly follows its name with
    // the same address and spacing.
    if (pendingTwin_.empty()) {
        // The shares come off the roll in turn: 0 to 14 gives a comment, 15 to 24 a blank line, 25
        // to 29 "::1", 30 to 39 a redirect and 40 to 999 a block entry.
        uint32_t roll = random_.Below(1000);
        if (roll < kCommentLines) {
            return AppendComment(out);
        }
        roll -= kCommentLines;
        if (roll < kBlankLines) {
            return AppendBlank(out);
        }
        roll -= kBlankLines;
        if (roll < kLoopback6Lines + kRedirectLines) {
            out.append(roll < kLoopback6Lines ? std::string_view("::1")
                                              : kRedirectAddresses[random_.Below(kRedirectAddresses.size())]);
            out.push_back(' ');
            AppendName(out);
            pendingTwin_.clear();  // twins only follow block entries
            return;
        }
        pendingAddress_ = random_.Chance(kTabEntries) ? "127.0.0.1\t" : "0.0.0.0 ";
        // The leading '0' tells the two prefixes apart; a tab entry makes no draw here.
        if (pendingAddress_[0] == '0' && random_.Chance(kDoubleBlanks)) {
            pendingAddress_.push_back(' ');
        }
    }
    out.append(pendingAddress_);
    AppendName(out);
    if (random_.Chance(kInlineComments)) {
        AppendInlineComment(out);
    } else if (random_.Chance(kTrailingBlanks)) {
        out.push_back(' ');
    }
}

void ListMaker::AppendDomainLine(std::string& out) {
    if (pendingTwin_.empty()) {
        const uint32_t roll = random_.Below(1000);
        if (roll < kCommentLines) {
            return AppendComment(out);
        }
        if (roll < kCommentLines + kBlankLines) {
            return AppendBlank(out);
        }
    }
    AppendName(out);
    if (random_.Chance(kInlineComments / 2)) {
        AppendInlineComment(out);
    }
}

void ListMaker::AppendComment(std::string& out) {
    if (random_.Chance(300)) {
        // An entry switched off by its maintainer.
        out.append(kind_ == ListKind::Hosts ? "#0.0.0.0 " : "#");
        // The name enters fresh_ but not history_, so it comes back neither as a new name nor as a
        // repeat.
        AppendFreshName(out);
        return;
    }
    out.append(kCommentTexts[random_.Below(kCommentTexts.size())]);
}

void ListMaker::AppendBlank(std::string& out) {
    if (random_.Chance(200)) {
        out.append(random_.Chance(500) ? "  " : "\t");
    }
}

void ListMaker::AppendName(std::string& out) {
    std::string& name = scratch_;
    name.clear();
    if (!pendingTwin_.empty()) {
        name.swap(pendingTwin_);
        pendingTwin_.clear();
    } else if (starts_.size() > 1 && random_.Chance(kRepeats)) {
        // starts_ has one element more than there are names. With history_ "a.comb.net" and
        // starts_ 0, 5, 10, pick 1 takes 5 characters from offset 5, "b.net".
        const uint32_t pick = random_.Below(static_cast<uint32_t>(starts_.size() - 1));
        name.assign(history_, starts_[pick], starts_[pick + 1] - starts_[pick]);
    } else {
        AppendFreshName(name);
        if (random_.Chance(kWwwTwins)) {
            // Twins need no entry in fresh_: NameMaker makes no "www" label, so a new name cannot
            // equal one.
            pendingTwin_ = "www." + name;
        }
    }
    // Has to come before MixCase: history_ stays in lower case, and a repeat gets its own case
    // roll.
    Remember(name);
    if (random_.Chance(kMixedCase)) {
        MixCase(name);
    }
    out.append(name);
}

// A name not made before: the repeats are then exactly the ones chosen as such.
void ListMaker::AppendFreshName(std::string& name) {
    const size_t start = name.size();
    for (;;) {
        names_.Append(name);
        if (fresh_.insert(Fnv1a(std::string_view(name).substr(start))).second) {
            return;
        }
        // Two different names with the same hash also end up here, which merely costs another try.
        name.resize(start);
    }
}

void ListMaker::AppendInlineComment(std::string& out) {
    out.append(kInlineTexts[random_.Below(kInlineTexts.size())]);
}

void ListMaker::MixCase(std::string& name) {
    // Styles 0 to 2 put the whole name in upper case, 3 to 7 the first letter of each label
    // ("Ads.Foo.Com"), and 8 and 9 each letter with a chance of 30%.
    const uint32_t style = random_.Below(10);
    bool startOfLabel = true;
    for (char& c : name) {
        const bool letter = c >= 'a' && c <= 'z';
        const bool upper = style < 3 || (style < 8 && startOfLabel) || (style >= 8 && random_.Chance(300));
        if (letter && upper) {
            c = static_cast<char>(c - 'a' + 'A');
        }
        startOfLabel = c == '.';
    }
}

// Offsets are 32 bits wide, so history_ has to stay below 4 GiB.
void ListMaker::Remember(const std::string& name) {
    history_.append(name);
    starts_.push_back(static_cast<uint32_t>(history_.size()));
}
