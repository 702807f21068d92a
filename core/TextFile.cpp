// Text files read field by field and written line by line.

#include "core/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/FieldRules.h"
#include "core/ShortCopy.h"
#include "os/FileError.h"

namespace {

constexpr size_t kReadBlock = size_t{1} << 20;
constexpr size_t kWriteBlock = size_t{1} << 18;

}  // namespace

InputTextFile::InputTextFile(const std::string& path)
    : file_(os::File::OpenRead(path)), buffer_(kReadBlock), capacity_(kReadBlock) {
    // The encoding is decided once, here: the byte path below never asks again.
    if (!Fill()) {
        return;
    }
    const std::string_view start(buffer_.get(), end_);
    if (start.starts_with("\xEF\xBB\xBF")) {
        pos_ = 3;
    } else if (start.starts_with("\xFF\xFE")) {
        StartDecoding(Utf16ToUtf8::ByteOrder::Little);
    } else if (start.starts_with("\xFE\xFF")) {
        StartDecoding(Utf16ToUtf8::ByteOrder::Big);
    }
}

// The first block, read as bytes, becomes the first raw block; the text buffer is made large
// enough for a whole raw block in UTF-8 (up to three bytes for every two).
void InputTextFile::StartDecoding(Utf16ToUtf8::ByteOrder order) {
    decoder_.emplace(order);
    raw_ = std::move(buffer_);
    capacity_ = Utf16ToUtf8::MaxOutput(kReadBlock);
    buffer_ = memory::Block<char>(capacity_);
    pos_ = 0;
    end_ = decoder_->Convert(raw_.get() + 2, end_ - 2, buffer_.get());
}

// The next stretch of text of a UTF-16 file; 0 only at its end. A block can give no text at all
// (a lone byte, a high surrogate waiting for its partner), so reading goes on until one does.
size_t InputTextFile::ReadDecoded() {
    for (;;) {
        const size_t read = file_.Read(raw_.get(), kReadBlock);
        if (read == 0) {
            return decoder_->Finish(buffer_.get());
        }
        const size_t made = decoder_->Convert(raw_.get(), read, buffer_.get());
        if (made > 0) {
            return made;
        }
    }
}

InputTextFile::InputTextFile(InputTextFile&&) noexcept = default;
InputTextFile& InputTextFile::operator=(InputTextFile&&) noexcept = default;
InputTextFile::~InputTextFile() = default;

bool InputTextFile::Fill() {
    if (pos_ < end_) {
        return true;
    }
    if (exhausted_ || !file_.IsOpen()) {
        return false;
    }
    pos_ = 0;
    end_ = decoder_ ? ReadDecoded() : file_.Read(buffer_.get(), capacity_);
    exhausted_ = end_ == 0;
    return !exhausted_;
}

// A CR that ended a field is consumed at once; the LF that may follow it is consumed here, at the
// start of the next read, so that the field just returned is not overwritten by a refill.
void InputTextFile::SettleLineEnd() {
    if (pendingLf_ && Fill()) {
        pos_ += LfAfterCr(Buffered());
    }
    pendingLf_ = false;
}

bool InputTextFile::AtEndOfFile() {
    SettleLineEnd();
    return !Fill();
}

bool InputTextFile::ReadField(std::string& field) {
    std::string_view view;
    if (!ReadField(view)) {
        return false;
    }
    field.assign(view);
    return true;
}

// Most fields lie whole in the buffer and start without a quote: the fast path takes them. Any
// other field is looked at part by part, and one that goes on past the end of the buffer is
// carried over in spill_, look by look.
bool InputTextFile::ReadField(std::string_view& field) {
    SettleLineEnd();
    if (!Fill()) {
        return false;
    }
    if (ReadBufferedField(field)) {
        return true;
    }
    spill_.clear();
    bool carried = false;
    FieldPart part = FieldPart::Start;
    for (;;) {
        const std::span<const char> bytes = Buffered();
        const FieldScan scan = ScanField(part, bytes);
        const std::string_view text(bytes.data() + scan.textBegin, scan.textEnd - scan.textBegin);
        pos_ += scan.used;
        part = scan.part;
        if (carried || !scan.ended) {
            spill_.append(text);
            carried = true;
        }
        if (scan.ended) {
            pendingLf_ = scan.endedByCr;
            field = FieldText(part, carried ? std::string_view(spill_) : text);
            return true;
        }
        if (!Fill()) {
            field = FieldText(part, spill_);
            return true;
        }
    }
}

bool InputTextFile::ReadBufferedField(std::string_view& field) {
    size_t from = pos_;
    if (pendingLf_) {
        if (from == end_) {
            return false;
        }
        from += LfAfterCr(Buffered());
    }
    const size_t used = WholePlainField({buffer_.get() + from, end_ - from}, field);
    if (used == 0) {
        return false;
    }
    pos_ = from + used;
    pendingLf_ = buffer_[pos_ - 1] == '\r';
    return true;
}

void InputTextFile::CloseFile() {
    file_ = os::File();
    exhausted_ = true;
    pos_ = end_ = 0;
}

OutputTextFile::OutputTextFile(const std::string& path)
    : file_(path), lines_{memory::Block<char>(kWriteBlock), 0, 0} {}

OutputTextFile::OutputTextFile(OutputTextFile&&) noexcept = default;
OutputTextFile& OutputTextFile::operator=(OutputTextFile&&) noexcept = default;
OutputTextFile::~OutputTextFile() = default;

void OutputTextFile::WriteLine(std::string_view text) { Append(lines_, {text}); }

void OutputTextFile::WriteLine(std::initializer_list<std::string_view> pieces) { Append(lines_, pieces); }

void OutputTextFile::ReadBack(uint64_t from, uint64_t to,
                              const std::function<void(std::string_view)>& visit) {
    if (from > to || to > Size()) {
        throw std::logic_error("no such bytes to read back");
    }
    Flush(lines_);
    memory::Block<char> block(kWriteBlock);
    while (from < to) {
        const size_t want = to - from < kWriteBlock ? static_cast<size_t>(to - from) : kWriteBlock;
        const size_t got = file_.ReadAt(from, block.get(), want);
        if (got == 0) {
            throw FileError("the file ended before what was written to it");
        }
        from += got;
        visit(std::string_view(block.get(), got));
    }
}

void OutputTextFile::Append(Lines& lines, std::initializer_list<std::string_view> pieces) {
    size_t size = 2;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    if (!file_.IsOpen() || size > kWriteBlock - lines.used) {
        for (const std::string_view piece : pieces) {
            Put(lines, piece.data(), piece.size());
        }
        Put(lines, "\r\n", 2);
        return;
    }
    char* place = lines.buffer.get() + lines.used;
    for (const std::string_view piece : pieces) {
        CopyShort(place, piece.data(), piece.size());
        place += piece.size();
    }
    std::memcpy(place, "\r\n", 2);
    lines.used += size;
}

void OutputTextFile::Put(Lines& lines, const char* data, size_t size) {
    if (!file_.IsOpen()) {
        throw FileError("the file is not open for writing");
    }
    if (size == 0) {
        return;  // an empty view may have no data pointer at all
    }
    if (size > kWriteBlock - lines.used) {
        Flush(lines);
        if (size >= kWriteBlock) {
            file_.WriteAt(lines.offset, data, size);
            lines.offset += size;
            return;
        }
    }
    std::memcpy(lines.buffer.get() + lines.used, data, size);
    lines.used += size;
}

void OutputTextFile::Flush(Lines& lines) {
    const size_t pending = lines.used;
    lines.used = 0;
    file_.WriteAt(lines.offset, lines.buffer.get(), pending);
    lines.offset += pending;
}

void OutputTextFile::CloseFile() {
    Flush(lines_);
    file_.Commit();
}
