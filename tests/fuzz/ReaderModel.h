#pragma once
// Plain models of the two list readers, for the fuzzers to compare with row by row.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FieldModel.h"
#include "tests/support/ModelList.h"

// Plain models of the two list readers of readers/, written from their rules one step at a time
// over the fields of FieldModel.h: what each list must hold after a read, row by row, and how many
// adds were tried. A reader that drops, changes or reorders any entry differs from its model.

struct ReaderModel {
    ModelList block;
    ModelList redirect;
    int32_t attempts = 0;
};

inline std::string ModelTrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline bool ModelHasLetter(const std::string& text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

inline void ModelStripLeadingWww(std::string& text) {
    while (text.rfind("www.", 0) == 0 || text.rfind(' ', 0) == 0) {
        text.erase(0, text[0] == ' ' ? 1 : 4);
    }
}

// The text split at its first "#": the name in front of it, without the blank or TAB just in
// front of the "#" and without end blanks, and the comment from that blank or TAB on, none when it
// is only blanks or a bare "#".
inline void ModelSplitComment(const std::string& text, std::string& name, std::string& comment) {
    const size_t hash = text.find('#');
    name = text;
    comment.clear();
    if (hash != std::string::npos) {
        const size_t cut = hash > 0 && (text[hash - 1] == ' ' || text[hash - 1] == '\t') ? hash - 1 : hash;
        name = text.substr(0, cut);
        comment = text.substr(cut);
    }
    name = ModelTrimBlanks(name);
    const std::string bare = ModelTrimBlanks(comment);
    if (bare.empty() || bare == "#") {
        comment.clear();
    }
}

// The name and comment of an entry from the text after its address (or the whole field): every
// leading "www." and blank goes, then the text is split at its first "#".
inline void ModelNameAndComment(std::string text, std::string& name, std::string& comment) {
    ModelStripLeadingWww(text);
    ModelSplitComment(text, name, comment);
}

// Names apart by blanks on a hosts line: each word is tried as a name of its own, but only when it
// holds a letter, those of its leading "www." counting; then its leading "www." go. The comment
// goes with the last word.
inline void ModelSeveralNames(ReaderModel& model, ModelList& list, const std::string& names,
                              const std::string& comment, const std::string& address) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < names.size();) {
        const size_t end = std::min(names.find(' ', at), names.size());
        pieces.push_back(names.substr(at, end - at));
        at = names.find_first_not_of(' ', end);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string name = pieces[i];
        if (!ModelHasLetter(name)) {
            continue;
        }
        ModelStripLeadingWww(name);
        ++model.attempts;
        list.Add(name, i + 1 == pieces.size() ? comment : std::string(), address);
    }
}

// The hosts reader: each field lower-cased and without end blanks is a line; a "#" first makes it
// a comment; the address ends at the first TAB, or else at the first blank; an address of 7 to 15
// characters without a lower-case letter, followed by a text with a letter, makes an entry, or one
// per word when two or more words stand in front of the first "#" (ModelSeveralNames), in the block
// list for 127.0.0.1 and 0.0.0.0 and in the redirect list for any other.
inline ReaderModel ModelHostsReader(std::string_view bytes) {
    ReaderModel model;
    for (const Field& field : ModelFields(bytes, true)) {
        std::string line = ModelTrimBlanks(field.text);
        for (char& c : line) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t separator = line.find('\t');
        if (separator == std::string::npos) {
            separator = line.find(' ');
        }
        if (separator == std::string::npos) {
            continue;
        }
        const std::string address = ModelTrimBlanks(line.substr(0, separator));
        if (ModelHasLetter(address) || address.size() < 7 || address.size() > 15) {
            continue;
        }
        // The name starts one character after the address as trimmed.
        const std::string rest = ModelTrimBlanks(line.substr(address.size() + 1));
        if (!ModelHasLetter(rest)) {
            continue;
        }
        std::string name;
        std::string comment;
        ModelList& list = address == "127.0.0.1" || address == "0.0.0.0" ? model.block : model.redirect;
        ModelSplitComment(rest, name, comment);
        if (name.find(' ') != std::string::npos) {
            ModelSeveralNames(model, list, name, comment, address);
            continue;
        }
        ModelNameAndComment(rest, name, comment);
        ++model.attempts;
        list.Add(name, comment, address);
    }
    return model;
}

// The domain-list reader: every field that does not begin with "#" is a name for 127.0.0.1, its
// case kept. A file with no field at all still makes one (refused) attempt, with the empty name.
inline ReaderModel ModelDomainListReader(std::string_view bytes) {
    ReaderModel model;
    std::vector<Field> fields = ModelFields(bytes, true);
    if (fields.empty()) {
        fields.push_back(Field{});
    }
    for (const Field& field : fields) {
        if (!field.text.empty() && field.text[0] == '#') {
            continue;
        }
        std::string name;
        std::string comment;
        ModelNameAndComment(ModelTrimBlanks(field.text), name, comment);
        ++model.attempts;
        model.block.Add(name, comment, "127.0.0.1");
    }
    return model;
}
