#pragma once
// The six file operations every reader and writer goes through.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/MemoryLimit.h"
#include "core/ReplacingFile.h"
#include "core/Utf16ToUtf8.h"
#include "os/File.h"

// Text files read field by field and written line by line. Every file the program reads or
// writes goes through these two classes.
//
// Reading a field: the fields are those the rules of core/FieldRules.h give over the file's text,
// read a block at a time.
// - A UTF-8 byte order mark at the very start of the file is skipped.
// - A file that starts with a UTF-16 byte order mark (LE or BE) is read as its text in UTF-8, so
//   that the rules apply to it unchanged; the mark itself is skipped, and what is not UTF-16 text
//   (an unpaired surrogate, an odd last byte) reads as U+FFFD. Any other file is read as its
//   bytes: a UTF-16 file without a mark is not guessed at.
// - With no data left, ReadField fails (returns false) and delivers nothing.
class InputTextFile {
public:
    // Opens an existing file for reading from its first byte; FileError when it cannot be opened.
    explicit InputTextFile(const std::string& path);
    InputTextFile(InputTextFile&&) noexcept;
    InputTextFile& operator=(InputTextFile&&) noexcept;
    ~InputTextFile();

    // The next field; false when no data is left (field is then untouched). The view variant
    // stays valid until the next ReadField or AtEndOfFile.
    bool ReadField(std::string_view& field);
    bool ReadField(std::string& field);
    // The next field as ReadField would give it, when it lies whole in what is read already and
    // starts without a quote: the reader's fast path, one call a field. False, with nothing read,
    // when it does not (ReadField then reads it). The view stays valid until the next read.
    bool ReadBufferedField(std::string_view& field);
    bool AtEndOfFile();
    void CloseFile();
    // The file's size in bytes as stored (0 when the system gives none): how large a reader's
    // batches are worth making.
    uint64_t SizeHint() const noexcept { return file_.SizeHint(); }

private:
    bool Fill();  // reads the next block when the buffer is used up; false at the end of the file
    void StartDecoding(Utf16ToUtf8::ByteOrder order);
    size_t ReadDecoded();
    void SettleLineEnd();
    std::span<const char> Buffered() const { return {buffer_.get() + pos_, end_ - pos_}; }

    os::File file_;
    memory::Block<char> buffer_;
    size_t capacity_ = 0;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool exhausted_ = false;
    bool pendingLf_ = false;  // a line ended with CR; an LF right after it belongs to that line end
    memory::String spill_;    // a field that runs over the end of one block
    // UTF-16 files only: the bytes as read, before buffer_ receives them as UTF-8.
    std::optional<Utf16ToUtf8> decoder_;
    memory::Block<char> raw_;
};

// The readers' loop over the fields of a file: take(field) for each while more() holds, up to
// the end of the file. Most fields come straight from the buffer; a field given stays as it is
// until beforeRefill() is called, which comes before every call that may refill the buffer or
// read a field the ordinary way, and before the loop returns. False when the file has ended.
template <typename More, typename Take, typename BeforeRefill>
bool ReadFieldsWhile(InputTextFile& file, More more, Take take, BeforeRefill beforeRefill) {
    std::string_view field;
    for (;;) {
        while (more() && file.ReadBufferedField(field)) {
            take(field);
        }
        beforeRefill();
        if (file.AtEndOfFile()) {
            return false;
        }
        if (!more()) {
            return true;
        }
        file.ReadField(field);
        take(field);
    }
}

// Writing: each line is the text unchanged followed by CR LF. Output is buffered and goes to a
// new file beside the target; CloseFile puts it in the target's place only when every byte is
// written. Until then, and whenever anything fails, the target stays exactly as it was.
class OutputTextFile {
public:
    // Fails (FileError) when the target exists but cannot be written, or no file can be made beside it.
    explicit OutputTextFile(const std::string& path);
    OutputTextFile(OutputTextFile&&) noexcept;
    OutputTextFile& operator=(OutputTextFile&&) noexcept;
    ~OutputTextFile();  // without CloseFile, the new content is thrown away

    void WriteLine(std::string_view text);
    // The pieces one after the other as one line: a writer formats straight into the buffer.
    void WriteLine(std::initializer_list<std::string_view> pieces);

    // How many bytes the file holds so far, lines not yet written out included.
    uint64_t Size() const { return lines_.offset + lines_.used; }
    // The bytes from offset from up to to (at most Size()), read back in order a block at a time;
    // visit may write further lines meanwhile. A writer whose second pass repeats its first with a
    // change reads the first from the file, in order, instead of from memory scattered after a
    // sort. A range outside the file is a fault of the writer (std::logic_error).
    void ReadBack(uint64_t from, uint64_t to, const std::function<void(std::string_view)>& visit);
    void CloseFile();

private:
    // Lines on their way to one place in the file.
    struct Lines {
        memory::Block<char> buffer;
        size_t used;
        uint64_t offset;  // where the buffer's first byte goes
    };
    void Append(Lines& lines, std::initializer_list<std::string_view> pieces);
    void Put(Lines& lines, const char* data, size_t size);
    void Flush(Lines& lines);

    ReplacingFile file_;
    Lines lines_;
};

inline InputTextFile OpenForInput(const std::string& path) { return InputTextFile(path); }
inline OutputTextFile OpenForOutput(const std::string& path) { return OutputTextFile(path); }
