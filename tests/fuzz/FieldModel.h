#pragma once
// A plain model of the field reader, for the fuzzers to compare with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFile.h"
#include "tests/fuzz/FuzzSupport.h"

// A plain byte-by-byte model of the field rules of core/FieldRules.h, and the read loop that
// compares the real reader with it; shared by the ReadField and block-edge targets.

struct Field {
    std::string text;
    bool quoted = false;
};

inline bool IsFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }
inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

inline void AppendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    const unsigned lead = continuations == 1 ? 0xC0 : continuations == 2 ? 0xE0 : 0xF0;
    out += static_cast<char>(lead | (code >> (6 * continuations)));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
        out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
    }
}

// UTF-16 bytes held in memory as the UTF-8 text the reader is to give: a high surrogate with a
// low one after it is one character, any other surrogate and an odd last byte are U+FFFD.
inline std::string ModelUtf16Text(std::string_view bytes, bool bigEndian) {
    const size_t units = bytes.size() / 2;
    const auto unit = [&](size_t i) -> uint32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    const auto isHigh = [](uint32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto isLow = [](uint32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::string text;
    for (size_t i = 0; i < units; ++i) {
        const uint32_t u = unit(i);
        if (isHigh(u) && i + 1 < units && isLow(unit(i + 1))) {
            AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00), text);
            ++i;
        } else {
            AppendUtf8(isHigh(u) || isLow(u) ? 0xFFFD : u, text);
        }
    }
    if (bytes.size() % 2 != 0) {
        AppendUtf8(0xFFFD, text);
    }
    return text;
}

// The rules, one byte at a time over bytes held in memory, as the file's first bytes or not (a
// byte order mark counts only there; after a UTF-16 mark the rules apply to the text in UTF-8).
// The read loop is "a field, then the end test", so any byte after the byte order mark gives at
// least one field.
inline std::vector<Field> ModelFields(std::string_view bytes, bool startOfFile) {
    if (startOfFile && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))) {
        return ModelFields(ModelUtf16Text(bytes.substr(2), bytes[0] == '\xFE'), false);
    }
    const size_t n = bytes.size();
    size_t pos = startOfFile && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Consumes the comma or line end at pos, a CR LF pair as one.
    const auto consumeFieldEnd = [&] {
        if (pos < n && bytes[pos++] == '\r' && pos < n && bytes[pos] == '\n') {
            ++pos;
        }
    };
    std::vector<Field> fields;
    while (pos < n) {
        while (pos < n && IsBlankOrTab(bytes[pos])) {
            ++pos;
        }
        Field field;
        if (pos < n && bytes[pos] == '"') {
            field.quoted = true;
            const size_t close = bytes.find('"', pos + 1);
            field.text = bytes.substr(pos + 1, close == std::string_view::npos ? n : close - pos - 1);
            pos = close == std::string_view::npos ? n : close + 1;
        } else {
            const size_t start = pos;
            while (pos < n && !IsFieldEnd(bytes[pos])) {
                ++pos;
            }
            size_t end = pos;
            while (end > start && IsBlankOrTab(bytes[end - 1])) {
                --end;
            }
            field.text = bytes.substr(start, end - start);
        }
        while (pos < n && !IsFieldEnd(bytes[pos])) {
            ++pos;  // after a closing quote: dropped up to the field's end
        }
        consumeFieldEnd();
        fields.push_back(std::move(field));
    }
    return fields;
}

inline void CheckFieldShape(const Field& field) {
    if (field.quoted) {
        Require(field.text.find('"') == std::string::npos, "a quoted field holds no quote");
        return;
    }
    Require(field.text.find_first_of(",\r\n") == std::string::npos,
            "a plain field holds no comma or line end");
    Require(field.text.empty() || (!IsBlankOrTab(field.text.front()) && !IsBlankOrTab(field.text.back())),
            "a plain field neither starts nor ends with a blank or TAB");
}

// The read loop as the readers run it, through the view or the copying ReadField, each field
// compared with the expected one as it comes. Once the loop has ended, the file stays at its end
// and a read fails without touching its target.
template <typename FieldText>
void CheckReadLoop(const std::string& path, const std::vector<std::string_view>& expected,
                   const char* invariant) {
    InputTextFile file = OpenForInput(path);
    size_t count = 0;
    FieldText text{};
    do {
        if (!file.ReadField(text)) {
            Require(count == 0, "ReadField fails only as the first read of a file with nothing in it");
            break;
        }
        Require(count < expected.size() && std::string_view(text) == expected[count], invariant);
        ++count;
    } while (!file.AtEndOfFile());
    Require(count == expected.size(), invariant);
    Require(file.AtEndOfFile(), "the end stays the end");
    FieldText untouched = FieldText("kept");
    Require(!file.ReadField(untouched) && untouched == "kept",
            "a read at the end fails and delivers nothing");
    file.CloseFile();
}

// The loop that fills the readers' batches: the buffered fast path for field after field while it
// can, ReadField where it cannot; the same fields, and the same end.
inline void CheckBufferedReadLoop(const std::string& path, const std::vector<std::string_view>& expected,
                                  const char* invariant) {
    InputTextFile file = OpenForInput(path);
    size_t count = 0;
    std::string_view text;
    const auto take = [&] {
        Require(count < expected.size() && text == expected[count], invariant);
        ++count;
    };
    while (!file.AtEndOfFile()) {
        while (file.ReadBufferedField(text)) {
            take();
        }
        if (file.AtEndOfFile()) {
            break;
        }
        Require(file.ReadField(text), "ReadField reads where the file is not at its end");
        take();
    }
    Require(count == expected.size(), invariant);
    Require(!file.ReadBufferedField(text), "the buffered path reads nothing at the end");
    file.CloseFile();
}

inline std::vector<std::string_view> TextsOf(const std::vector<Field>& fields) {
    std::vector<std::string_view> texts;
    for (const Field& field : fields) {
        CheckFieldShape(field);
        texts.push_back(field.text);
    }
    return texts;
}
