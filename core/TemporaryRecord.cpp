// The records of the program's temporary files, and the removal of those that runs left behind.
//
// A record is "<stamp, padded to a fixed width>\n<temporary's path>\n": the stamp is rewritten in
// place, and it reads "-" until the temporary is made. A record whose writer still runs is held
// open by it; only records that no process holds are read.

#include "core/TemporaryRecord.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "os/FileError.h"
#include "os/TemporaryName.h"

namespace {

constexpr size_t kStampField = 40;
constexpr size_t kLongestRecord = 4096;
constexpr int kNameAttempts = 100;
constexpr const char* kPending = "-";

std::string StampField(const std::string& stamp) {
    std::string field = stamp.empty() || stamp.size() > kStampField ? std::string(kPending) : stamp;
    field.resize(kStampField, ' ');
    return field + '\n';
}

// The folder of the records, ending with its separator; "" when there is none.
std::string RecordsFolder() {
    const std::string data = os::UserDataFolder();
    if (data.empty()) {
        return std::string();
    }
    const std::string folder = data + "temporaries";
    return os::MakeFolder(folder) ? folder + data.back() : std::string();
}

struct Recorded {
    std::string stamp;  // "" while the record proves nothing
    std::string temporary;
};

std::optional<Recorded> Parse(std::string_view text) {
    if (text.size() <= kStampField || text[kStampField] != '\n') {
        return std::nullopt;
    }
    const size_t end = text.find('\n', kStampField + 1);
    if (end == std::string_view::npos || end == kStampField + 1) {
        return std::nullopt;
    }
    std::string_view stamp = text.substr(0, kStampField);
    stamp = stamp.substr(0, stamp.find(' '));
    return Recorded{stamp == kPending ? std::string() : std::string(stamp),
                    std::string(text.substr(kStampField + 1, end - kStampField - 1))};
}

std::string ReadRecord(os::File& record) {
    std::string text(kLongestRecord, '\0');
    text.resize(record.ReadAt(0, text.data(), text.size()));
    return text;
}

// Whether the record, which no process holds any more, has done its work: true once its
// temporary is gone, when it names another file or proves nothing; false while the proven
// temporary stays (in use), or when it belongs to another folder.
//
// Any program of the account may write a record, so a record counts only for a file the program
// would make: a temporary's name of its own form, directly in the folder it names. One that names
// anything else is dropped, its file left alone; RemoveIfStamped takes only a regular file.
bool Settle(os::File& record, const std::string& folder) {
    std::optional<Recorded> recorded;
    try {
        recorded = Parse(ReadRecord(record));
    } catch (const FileError&) {
        return false;  // unreadable for now: another write tries again
    }
    if (!recorded || recorded->stamp.empty()) {
        return true;
    }
    const std::string recordedFolder = os::FolderOf(recorded->temporary);
    if (!IsTemporaryName(recorded->temporary.substr(recordedFolder.size()))) {
        return true;
    }
    if (recordedFolder != folder) {
        return false;
    }
    return os::RemoveIfStamped(recorded->temporary, recorded->stamp) != os::StampedRemoval::Kept;
}

}  // namespace

uint32_t NameNumber() {
    static uint32_t counter = 0;
    const auto ticks = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return os::ProcessId() * 2654435761u + ticks + 7919u * ++counter;
}

TemporaryRecord TemporaryRecord::Begin() {
    TemporaryRecord record;
    const std::string folder = RecordsFolder();
    if (folder.empty()) {
        return record;
    }
    uint32_t number = NameNumber();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "r%08x.txt", static_cast<unsigned>(number++));
        try {
            if (std::optional<os::File> made = os::File::CreateNew(folder + name)) {
                record.file_ = std::move(*made);
                record.path_ = folder + name;
                return record;
            }
        } catch (const FileError&) {
            return record;  // the folder refuses files: nothing is recorded
        }
    }
    return record;
}

TemporaryRecord::TemporaryRecord(TemporaryRecord&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::exchange(other.path_, std::string())),
      stamp_(std::move(other.stamp_)) {}

TemporaryRecord& TemporaryRecord::operator=(TemporaryRecord&& other) noexcept {
    if (this != &other) {
        Clear();
        file_ = std::move(other.file_);
        path_ = std::exchange(other.path_, std::string());
        stamp_ = std::move(other.stamp_);
    }
    return *this;
}

void TemporaryRecord::Name(const std::string& temporary) {
    stamp_.clear();
    Put(StampField(stamp_) + temporary + '\n');
}

void TemporaryRecord::Prove(const os::File& temporary) {
    if (!file_.IsOpen()) {
        return;
    }
    const std::string stamp = temporary.CreationStamp();
    if (stamp != stamp_) {
        stamp_ = stamp;
        Put(StampField(stamp_));
    }
}

// A record that cannot be written is dropped rather than left saying something untrue; its
// temporary is then simply not proven.
void TemporaryRecord::Put(const std::string& content) {
    if (!file_.IsOpen()) {
        return;
    }
    try {
        file_.WriteAt(0, content.data(), content.size());
    } catch (const FileError&) {
        Clear();
    }
}

void TemporaryRecord::Clear() noexcept {
    file_ = os::File();
    if (!path_.empty()) {
        os::RemoveQuietly(path_);
        path_.clear();
    }
    stamp_.clear();
}

void RemoveProvenTemporaries(const std::string& folder) {
    const std::string records = RecordsFolder();
    if (records.empty()) {
        return;
    }
    for (const std::string& name : os::FileNamesIn(records)) {
        std::optional<os::File> record = os::File::OpenIfUnused(records + name);
        if (!record) {
            continue;  // its writer still runs
        }
        const bool settled = Settle(*record, folder);
        record.reset();
        if (settled) {
            os::RemoveQuietly(records + name);
        }
    }
}
