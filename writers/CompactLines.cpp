// Hosts lines of up to nine names.

#include "writers/CompactLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/ShortCopy.h"
#include "core/ShortText.h"
#include "core/Text.h"

// Gathers names into one buffer and writes it as a line when the next name would not fit, when a
// name needs its own line, or when Finish is called at the end. A names_ of zero means no line is
// begun, so Finish then writes nothing.
bool SharesALine(std::string_view name) { return !HasByteBelowDollarOrComma(name) && HasLetterAnyCase(name); }

void WriteOwnLine(OutputTextFile& file, std::string_view address, std::string_view name,
                  std::string_view description, std::string_view prefix) {
    file.WriteLine({address, "\t", prefix, name, description});
}

CompactHostsLines::CompactHostsLines(OutputTextFile& file, std::string_view address, bool addWww)
    : file_(file), address_(address), addWww_(addWww), line_(address.size() + 4096, '\0') {}

void CompactHostsLines::Add(std::string_view name, std::string_view description) {
    // Counts shared names too, so that a mark gives the name's place among all those added.
    const size_t index = given_++;
    if (!description.empty() || !SharesALine(name)) {
        // The names gathered so far are written first, which keeps the order.
        Finish();
        WriteOwnLine(file_, address_, name, description);
        if (addWww_) {
            MarkOwnLine(index);
        }
        return;
    }
    const int take = addWww_ ? 2 : 1;
    // With twins a line ends at four pairs, since 8 + 2 exceeds 9.
    if (names_ + take > NamesPerCompactLine) {
        Finish();
    }
    if (names_ == 0) {
        CopyShort(line_.data(), address_.data(), address_.size());
        used_ = address_.size();
    }
    // The line is made here and goes to the file whole: a call per piece would cost more than the
    // copies.
    const size_t need = 1 + name.size() + (addWww_ ? 5 + name.size() : 0);
    if (used_ + need > line_.size()) {
        line_.resize(std::max(2 * line_.size(), used_ + need));
    }
    // Taken after the resize, which may move the buffer.
    char* place = line_.data() + used_;
    *place++ = ' ';
    CopyShort(place, name.data(), name.size());
    place += name.size();
    if (addWww_) {
        std::memcpy(place, " www.", 5);
        CopyShort(place + 5, name.data(), name.size());
        place += 5 + name.size();
    }
    used_ = static_cast<size_t>(place - line_.data());
    names_ += take;
}

void CompactHostsLines::Finish() {
    if (names_ > 0) {
        file_.WriteLine(std::string_view(line_.data(), used_));
        names_ = 0;
    }
}

void CompactHostsLines::MarkOwnLine(size_t index) {
    const size_t word = index / 64;
    if (word >= ownLines_.size()) {
        ownLines_.resize(word + 1);
    }
    // Index 70 sets bit 6 of word 1.
    ownLines_[word] |= uint64_t{1} << (index % 64);
}
