// The in-place write of the hosts file, its record, and the repair of one that was interrupted.
//
// The record is text, one field a line, ending with a line "end": one without it was cut short
// while being written, before the hosts file was touched.

#include "system/InPlaceWrite.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/ReplacingFile.h"
#include "os/File.h"
#include "os/FileError.h"

namespace {

constexpr const char* kHeader = "vornak in-place write of the hosts file";
constexpr const char* kEnd = "end";
constexpr size_t kLongestRecord = 1 << 16;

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

Digest DigestOf(const std::string& path) {
    os::File file = os::File::OpenRead(path);
    Digest digest;
    CopyAllBytes(file, [&](const char* data, size_t count) { digest.Add(data, count); });
    return digest;
}

bool ReadsWhole(const std::string& path, const Digest& recorded) {
    try {
        return DigestOf(path) == recorded;
    } catch (const FileError&) {
        return false;
    }
}

struct Record {
    std::string hosts;
    std::string oldCopy;
    Digest oldDigest;
    std::string newCopy;
    Digest newDigest;
};

std::string DigestText(const Digest& digest) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu %016llx", static_cast<unsigned long long>(digest.size),
                  static_cast<unsigned long long>(digest.sum));
    return text;
}

std::optional<Digest> ParseDigest(const std::string& text) {
    unsigned long long size = 0;
    unsigned long long sum = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%llu %16llx%c", &size, &sum, &rest) != 2) {
        return std::nullopt;
    }
    return Digest{size, sum};
}

std::string RecordText(const Record& record) {
    return std::string(kHeader) + "\nhosts=" + record.hosts + "\nold=" + record.oldCopy +
           "\nold-digest=" + DigestText(record.oldDigest) + "\nnew=" + record.newCopy +
           "\nnew-digest=" + DigestText(record.newDigest) + "\n" + kEnd + "\n";
}

// The fields in the order RecordText writes them; nothing for a record that was cut short.
std::optional<Record> ParseRecord(std::string_view text) {
    const char* const keys[] = {"hosts=", "old=", "old-digest=", "new=", "new-digest="};
    std::string values[std::size(keys)];
    const auto nextLine = [&](std::string& line) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        line.assign(text.substr(0, end));
        text.remove_prefix(end + 1);
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != kHeader) {
        return std::nullopt;
    }
    for (size_t i = 0; i < std::size(keys); ++i) {
        const std::string key = keys[i];
        if (!nextLine(line) || line.compare(0, key.size(), key) != 0) {
            return std::nullopt;
        }
        values[i] = line.substr(key.size());
    }
    const std::optional<Digest> oldDigest = ParseDigest(values[2]);
    const std::optional<Digest> newDigest = ParseDigest(values[4]);
    if (!nextLine(line) || line != kEnd || !oldDigest || !newDigest) {
        return std::nullopt;
    }
    return Record{values[0], values[1], *oldDigest, values[3], *newDigest};
}

std::string RecordPath(const std::string& dataFolder) { return dataFolder + InPlaceRecordName; }

// On the disk before it returns, so that no write of the hosts file can come before it.
void WriteRecord(const std::string& path, const Record& record) {
    std::optional<os::File> file = os::File::CreateNew(path);
    if (!file) {
        throw FileError("an in-place write of the hosts file is recorded already in " + path);
    }
    const std::string text = RecordText(record);
    try {
        file->Write(text.data(), text.size());
        file->Flush();
        file->Close();
    } catch (const FileError&) {
        file.reset();
        os::RemoveQuietly(path);
        throw;
    }
}

std::optional<Record> ReadRecord(const std::string& path) {
    os::File file = os::File::OpenRead(path);
    std::string text(kLongestRecord, '\0');
    text.resize(file.ReadAt(0, text.data(), text.size()));
    return ParseRecord(text);
}

// Not in one step: the target is cut to length 0, written again and flushed to the disk.
void CopyInPlace(const std::string& from, const std::string& to) {
    os::File source = os::File::OpenRead(from);
    os::File target = os::File::OpenForOverwrite(to);
    CopyAllBytes(source, [&](const char* data, size_t size) { target.Write(data, size); });
    target.Flush();
    target.Close();
}

bool TriedInPlace(const std::string& from, const std::string& to) noexcept {
    try {
        CopyInPlace(from, to);
        return true;
    } catch (...) {
        return false;
    }
}

// The write is complete one way or the other: the record goes, then the new content it named.
void Settle(const std::string& recordPath, const std::string& newCopy) {
    os::RemoveQuietly(recordPath);
    os::RemoveQuietly(newCopy);
}

}  // namespace

void WriteHostsInPlace(const std::string& dataFolder, const std::string& hostsPath,
                       const std::string& oldCopy, const std::string& newCopy) {
    const std::string recordPath = RecordPath(dataFolder);
    WriteRecord(recordPath, Record{hostsPath, oldCopy, DigestOf(oldCopy), newCopy, DigestOf(newCopy)});
    try {
        CopyInPlace(newCopy, hostsPath);
    } catch (...) {
        if (TriedInPlace(oldCopy, hostsPath)) {
            Settle(recordPath, newCopy);
        }
        throw;
    }
    Settle(recordPath, newCopy);
}

bool InPlaceWriteRecorded(const std::string& dataFolder) {
    return !dataFolder.empty() && os::FileExists(RecordPath(dataFolder));
}

InPlaceOutcome FinishInterruptedInPlaceWrite(const std::string& dataFolder) {
    if (!InPlaceWriteRecorded(dataFolder)) {
        return {InPlaceRecovery::NoneDue, std::string()};
    }
    const std::string recordPath = RecordPath(dataFolder);
    std::optional<Record> record;
    try {
        record = ReadRecord(recordPath);
    } catch (const FileError&) {
        return {InPlaceRecovery::Unsettled, dataFolder};
    }
    if (!record) {
        os::RemoveQuietly(recordPath);  // cut short before the hosts file was touched
        return {InPlaceRecovery::NoneDue, std::string()};
    }
    const bool newWhole = ReadsWhole(record->newCopy, record->newDigest);
    if (newWhole && TriedInPlace(record->newCopy, record->hosts)) {
        Settle(recordPath, record->newCopy);
        return {InPlaceRecovery::Completed, std::string()};
    }
    const bool oldWhole = ReadsWhole(record->oldCopy, record->oldDigest);
    if (oldWhole && TriedInPlace(record->oldCopy, record->hosts)) {
        Settle(recordPath, record->newCopy);
        return {InPlaceRecovery::OldPutBack, std::string()};
    }
    if (!newWhole && !oldWhole) {
        os::RemoveQuietly(recordPath);
    }
    return {InPlaceRecovery::Unsettled, os::FolderOf(record->newCopy)};
}
