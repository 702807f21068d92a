// Hosts lines of up to nine names.

#include "writers/CompactLines.h"

bool SharesALine(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '#') {
            return false;
        }
    }
    return true;
}

void WriteOwnLines(OutputTextFile& file, std::string_view address, std::string_view name,
                   std::string_view description, bool addWww) {
    file.WriteLine({address, "\t", name, description});
    if (addWww) {
        file.WriteLine({address, "\t", "www.", name, description});
    }
}

CompactHostsLines::CompactHostsLines(OutputTextFile& file, std::string_view address, bool addWww)
    : file_(file), address_(address), addWww_(addWww) {}

void CompactHostsLines::Add(std::string_view name, std::string_view description) {
    if (!description.empty() || !SharesALine(name)) {
        Finish();
        WriteOwnLines(file_, address_, name, description, addWww_);
        return;
    }
    const int take = addWww_ ? 2 : 1;
    if (names_ + take > NamesPerCompactLine) {
        Finish();
    }
    if (names_ == 0) {
        file_.WritePart({address_});
    }
    if (addWww_) {
        file_.WritePart({" ", name, " www.", name});
    } else {
        file_.WritePart({" ", name});
    }
    names_ += take;
}

void CompactHostsLines::Finish() {
    if (names_ > 0) {
        file_.EndLine();
        names_ = 0;
    }
}
