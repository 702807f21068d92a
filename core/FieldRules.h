#pragma once
// What the bytes of a text file give as fields: the rules of a field and of a line end, over a span
// of bytes, apart from how the file is buffered and decoded (InputTextFile applies them to its
// buffer, a block at a time).

#include <cstddef>
#include <span>
#include <string_view>

// The rules:
// - A field is the text up to the next comma or line end, which is consumed and not part of it.
//   A line ends at CR LF, at a lone LF or at a lone CR.
// - Blanks and TABs at either end of a field without quotes are not part of it.
// - A field that begins with a double quote runs to the next double quote (commas and line ends
//   between them belong to it); whatever stands between the closing quote and the next comma or
//   line end is dropped. A quote missing its partner runs to the end of the file. A quote inside
//   a field that began otherwise is an ordinary character.
// - An empty line gives one field, the empty text.
// Every other byte, NUL and bytes above 127 among them, is text.

// Where a field stands: before its text (its leading blanks and TABs), in a text without quotes,
// in a quoted text, or past the closing quote.
enum class FieldPart { Start, Plain, Quoted, AfterQuote };

// What a look at the bytes of a field gave: the field's text among them, the bytes used, and
// whether a delimiter (the last byte used) ended the field. A field that does not end in these
// bytes goes on in the next ones, from the part where the look stopped.
struct FieldScan {
    FieldPart part;
    size_t textBegin;
    size_t textEnd;
    size_t used;
    bool ended;
    bool endedByCr;  // the delimiter was a CR: an LF right after it ends the same line (LfAfterCr)
};

// Looks at bytes from the part the field is in, up to the delimiter that ends it, or through all
// of them.
FieldScan ScanField(FieldPart part, std::span<const char> bytes);

// After a field that a CR ended: how many of the next bytes belong to its line end (1 for an LF).
inline size_t LfAfterCr(std::span<const char> bytes) { return !bytes.empty() && bytes[0] == '\n' ? 1 : 0; }

// The first comma, CR or LF in [p, end), or end: the reader's inner loop over every byte of a
// file, sixteen bytes at a time where the processor has SSE2.
const char* FindDelimiter(const char* p, const char* end);

// A text without the blanks and TABs at its end.
inline std::string_view TrimEndBlanksAndTabs(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) {
        --n;
    }
    return text.substr(0, n);
}

// A field's text once it has ended, or its bytes have: text is the text of all its looks, one
// after the other. A text without quotes loses the blanks and TABs at its end; a field of blanks
// alone is the empty text.
inline std::string_view FieldText(FieldPart part, std::string_view text) {
    return part == FieldPart::Plain ? TrimEndBlanksAndTabs(text) : text;
}

// A field that lies whole at the front of bytes and starts without a quote: the bytes it takes, its
// delimiter included (the last of them), with its text in text. The reader's fast path, one call a
// field (inlined where it is used); 0, and text untouched, when the field starts with a quote or
// does not end in these bytes.
inline size_t WholePlainField(std::span<const char> bytes, std::string_view& text) {
    size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t')) {
        ++start;
    }
    if (start == bytes.size() || bytes[start] == '"') {
        return 0;
    }
    const char* const first = bytes.data() + start;
    const char* const end = bytes.data() + bytes.size();
    const char* const stop = FindDelimiter(first, end);
    if (stop == end) {
        return 0;
    }
    text = TrimEndBlanksAndTabs(std::string_view(first, static_cast<size_t>(stop - first)));
    return static_cast<size_t>(stop - bytes.data()) + 1;
}
