// Text files read field by field and written line by line.

#include "core/TextFile.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/ProcessorFeatures.h"
#include "core/ShortCopy.h"
#include "os/FileError.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little,
              "the delimiter scan assumes a little-endian machine");

namespace {

constexpr size_t kReadBlock = size_t{1} << 20;
constexpr size_t kWriteBlock = size_t{1} << 18;

// The machine's word: eight bytes on a 64-bit build, four on a 32-bit one, where each 64-bit step
// takes two instructions and finding the first hit in a 64-bit word a call into the runtime.
using Word = std::conditional_t<sizeof(void*) >= 8, uint64_t, uint32_t>;
constexpr Word kOnes = static_cast<Word>(0x0101010101010101ULL);

constexpr Word WordOf(char byte) { return kOnes * static_cast<unsigned char>(byte); }

// The bytes of a word that are zero have their top bit set; only the lowest flagged byte is sure
// to be zero, the borrow may flag bytes above it.
constexpr Word ZeroBytesOf(Word word) { return (word - kOnes) & ~word & (kOnes * 0x80); }

// The first comma, CR or LF in [p, end), or end. A word at a time: this loop is the reader's
// inner loop over every byte of a file.
const char* FindDelimiterByWords(const char* p, const char* end) {
    while (end - p >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
        Word word;
        std::memcpy(&word, p, sizeof word);
        const Word hits = ZeroBytesOf(word ^ WordOf(',')) | ZeroBytesOf(word ^ WordOf('\r')) |
                          ZeroBytesOf(word ^ WordOf('\n'));
        if (hits != 0) {
            return p + (std::countr_zero(hits) >> 3);
        }
        p += sizeof word;
    }
    while (p < end && *p != ',' && *p != '\r' && *p != '\n') {
        ++p;
    }
    return p;
}

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
// Sixteen bytes at a time where the processor has SSE2 (every 64-bit one; the 32-bit build asks).
__attribute__((target("sse2"))) const char* FindDelimiterBySse2(const char* p, const char* end) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, lf));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            return p + std::countr_zero(mask);
        }
        p += 16;
    }
    return FindDelimiterByWords(p, end);
}

const bool g_hasSse2 = ProcessorHasSse2();

const char* FindDelimiter(const char* p, const char* end) {
    return g_hasSse2 ? FindDelimiterBySse2(p, end) : FindDelimiterByWords(p, end);
}
#else
const char* FindDelimiter(const char* p, const char* end) { return FindDelimiterByWords(p, end); }
#endif

std::string_view TrimEndBlanksAndTabs(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) {
        --n;
    }
    return text.substr(0, n);
}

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

bool InputTextFile::Peek(char& c) {
    if (!Fill()) {
        return false;
    }
    c = buffer_[pos_];
    return true;
}

// A CR that ended a line is consumed at once; the LF that may follow it is consumed here, at the
// start of the next read, so that the field just returned is not overwritten by a refill.
void InputTextFile::SkipLineEnd(char first) { pendingLf_ = first == '\r'; }

void InputTextFile::SettleLineEnd() {
    char c = 0;
    if (pendingLf_ && Peek(c) && c == '\n') {
        ++pos_;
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

bool InputTextFile::ReadField(std::string_view& field) {
    SettleLineEnd();
    if (!Fill()) {
        return false;
    }
    spill_.clear();
    char c = 0;
    bool more = Peek(c);
    while (more && (c == ' ' || c == '\t')) {
        ++pos_;
        more = Peek(c);
    }
    if (!more) {
        field = std::string_view();  // only blanks up to the end of the file
    } else if (c == '"') {
        ++pos_;
        field = ReadQuoted();
    } else {
        field = ReadPlain();
    }
    return true;
}

bool InputTextFile::ReadBufferedField(std::string_view& field) {
    const char* const data = buffer_.get();
    size_t pos = pos_;
    if (pendingLf_) {
        if (pos == end_) {
            return false;
        }
        pos += data[pos] == '\n' ? 1 : 0;
    }
    while (pos < end_ && (data[pos] == ' ' || data[pos] == '\t')) {
        ++pos;
    }
    if (pos == end_ || data[pos] == '"') {
        return false;
    }
    const char* const start = data + pos;
    const char* const stop = FindDelimiter(start, data + end_);
    if (stop == data + end_) {
        return false;  // the field goes on in the next block
    }
    field = TrimEndBlanksAndTabs(std::string_view(start, static_cast<size_t>(stop - start)));
    pos_ = static_cast<size_t>(stop - data) + 1;
    pendingLf_ = *stop == '\r';
    return true;
}

std::string_view InputTextFile::ReadPlain() {
    bool spilled = false;
    for (;;) {
        const char* start = buffer_.get() + pos_;
        const char* stop = FindDelimiter(start, buffer_.get() + end_);
        const size_t length = static_cast<size_t>(stop - start);
        if (stop < buffer_.get() + end_) {
            pos_ += length + 1;
            SkipLineEnd(*stop);
            if (!spilled) {
                return TrimEndBlanksAndTabs(std::string_view(start, length));
            }
            spill_.append(start, length);
            return TrimEndBlanksAndTabs(spill_);
        }
        spill_.append(start, length);
        spilled = true;
        pos_ = end_;
        if (!Fill()) {
            return TrimEndBlanksAndTabs(spill_);
        }
    }
}

std::string_view InputTextFile::ReadQuoted() {
    for (;;) {
        const char* start = buffer_.get() + pos_;
        const size_t available = end_ - pos_;
        const void* quote = std::memchr(start, '"', available);
        if (quote != nullptr) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(quote) - start);
            spill_.append(start, length);
            pos_ += length + 1;
            SkipToFieldEnd();
            return spill_;
        }
        spill_.append(start, available);
        pos_ = end_;
        if (!Fill()) {
            return spill_;
        }
    }
}

// After a closing quote: drops what stands before the next comma or line end, and consumes that.
void InputTextFile::SkipToFieldEnd() {
    while (Fill()) {
        const char* start = buffer_.get() + pos_;
        const char* stop = FindDelimiter(start, buffer_.get() + end_);
        pos_ += static_cast<size_t>(stop - start);
        if (pos_ < end_) {
            ++pos_;
            SkipLineEnd(*stop);
            return;
        }
    }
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
