// The record of an in-place write of the hosts file, and the copy in place.

#include "system/InPlaceJournal.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/ReplacingFile.h"
#include "os/FileError.h"
#include "system/InPlaceWrite.h"

namespace {

constexpr const char* kHeader = "vornak in-place write of the hosts file";
constexpr const char* kEnd = "end";
constexpr size_t kLongestRecord = 1 << 16;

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

std::string RecordText(const InPlaceRecord& record) {
    return std::string(kHeader) + "\nhosts=" + record.hosts + "\nold=" + record.oldCopy +
           "\nold-digest=" + DigestText(record.oldDigest) + "\nnew=" + record.newCopy +
           "\nnew-digest=" + DigestText(record.newDigest) + "\n" + kEnd + "\n";
}

// The fields in the order RecordText writes them; nothing for a record that was cut short.
std::optional<InPlaceRecord> ParseRecord(std::string_view text) {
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
    return InPlaceRecord{values[0], values[1], *oldDigest, values[3], *newDigest};
}

}  // namespace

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

std::string InPlaceRecordPath(const std::string& dataFolder) { return dataFolder + InPlaceRecordName; }

os::File WriteInPlaceRecord(const std::string& path, const InPlaceRecord& record) {
    std::optional<os::File> file = os::File::CreateNew(path);
    if (!file) {
        throw FileError("an in-place write of the hosts file is recorded already in " + path);
    }
    const std::string text = RecordText(record);
    try {
        file->WriteAt(0, text.data(), text.size());
        file->Flush();
    } catch (const FileError&) {
        file.reset();
        os::RemoveQuietly(path);
        throw;
    }
    return std::move(*file);
}

bool VoidInPlaceRecord(os::File& held, const std::string& path) noexcept {
    bool voided = true;
    try {
        const std::string blank(std::strlen(kHeader), ' ');
        held.WriteAt(0, blank.data(), blank.size());
        held.Flush();
    } catch (...) {
        voided = false;
    }
    held = os::File();  // closed: once flushed, nothing of a failed close matters
    if (voided) {
        os::RemoveQuietly(path);
    }
    return voided;
}

std::optional<InPlaceRecord> ReadInPlaceRecord(os::File& file) {
    std::string text(kLongestRecord, '\0');
    text.resize(file.ReadAt(0, text.data(), text.size()));
    return ParseRecord(text);
}

void CopyInPlace(const std::string& from, const std::string& to, bool& touched) {
    touched = false;
    os::File source = os::File::OpenRead(from);
    os::File target = os::File::OpenForOverwrite(to);
    touched = true;
    CopyAllBytes(source, [&](const char* data, size_t size) { target.Write(data, size); });
    target.Flush();
    target.Close();
}

bool TriedInPlace(const std::string& from, const std::string& to) noexcept {
    try {
        bool touched = false;
        CopyInPlace(from, to, touched);
        return true;
    } catch (...) {
        return false;
    }
}
