#pragma once

// The record of an in-place write of the hosts file (see InPlaceWrite.h), and the copy in place
// that the write and its repair both make.
//
// The record is text, one field a line, ending with a line "end": one without it was cut short
// while being written, before the hosts file was touched. Its first line is blanked on the disk
// before it is removed, so that a power loss soon after cannot bring back a record to act on.

#include <cstdint>
#include <optional>
#include <string>

#include "os/File.h"

// A file's size and FNV-1a checksum: what "reads whole" is checked against. It tells a copy cut
// short or filled with zeros by a power loss from the one recorded.
struct Digest {
    uint64_t size = 0;
    uint64_t sum = 14695981039346656037u;

    void Add(const char* data, size_t count) {
        size += count;
        for (size_t i = 0; i < count; ++i) {
            sum = (sum ^ static_cast<unsigned char>(data[i])) * 1099511628211u;
        }
    }
    bool operator==(const Digest&) const = default;
};

Digest DigestOf(const std::string& path);
// Whether the file holds exactly what the digest was taken of; false when it cannot be read.
bool ReadsWhole(const std::string& path, const Digest& recorded);

struct InPlaceRecord {
    std::string hosts;
    std::string oldCopy;
    Digest oldDigest;
    std::string newCopy;
    Digest newDigest;
};

// The record's path in the program's own folder.
std::string InPlaceRecordPath(const std::string& dataFolder);

// Makes the record, on the disk before it returns, so that no write of the hosts file can come
// before it; the file is held open until it is voided or closed. Raises FileError, leaving no
// record, when it cannot be made or one is there already.
os::File WriteInPlaceRecord(const std::string& path, const InPlaceRecord& record);

// Blanks the held record's first line and flushes it to the disk, then removes it: false, with the
// record left whole, when that cannot be done.
bool VoidInPlaceRecord(os::File& held, const std::string& path) noexcept;

// The record's fields; nothing for a record that was cut short (or voided). Raises FileError when
// it cannot be read.
std::optional<InPlaceRecord> ReadInPlaceRecord(os::File& file);

// Copies from over to, not in one step: to is cut to length 0, written again and flushed to the
// disk. Raises what fails; touched tells then whether to was cut (the cut comes with its open for
// writing, so a file that cannot be opened is left as it was).
void CopyInPlace(const std::string& from, const std::string& to, bool& touched);
// The same, true when it was done.
bool TriedInPlace(const std::string& from, const std::string& to) noexcept;
