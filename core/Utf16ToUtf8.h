#pragma once

#include <cstddef>
#include <cstdint>

// UTF-16 text turned into UTF-8 as it arrives, block by block: the input text file reads files
// that begin with a UTF-16 byte order mark through it, so that the field rules see UTF-8 bytes.
// A code unit or a surrogate pair that a block boundary cuts waits for the next block. What is
// not text (an unpaired surrogate, an odd byte at the end) becomes U+FFFD; nothing fails.
class Utf16ToUtf8 {
public:
    enum class ByteOrder { Little, Big };

    explicit Utf16ToUtf8(ByteOrder order) : order_(order) {}

    // The most bytes that one Convert of size input bytes, or Finish, can write.
    static constexpr size_t MaxOutput(size_t size) { return 3 * (size / 2 + 3); }

    // Converts the next size bytes into out (room for MaxOutput(size)); returns the bytes written.
    size_t Convert(const char* in, size_t size, char* out);
    // The end of the input: whatever still waits becomes U+FFFD. Returns the bytes written.
    size_t Finish(char* out);

private:
    char* Put(uint16_t unit, char* out);
    uint16_t UnitAt(const unsigned char* bytes) const;

    ByteOrder order_;
    bool hasOddByte_ = false;
    unsigned char oddByte_ = 0;
    uint16_t pendingHigh_ = 0;  // a high surrogate waiting for its low half; 0 when none
};
