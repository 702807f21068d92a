// The temporary file beside a target, and the step that puts it in the target's place.

#include "core/ReplacingFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t kNameDigits = 3;
constexpr uint32_t kNames = 36 * 36 * 36;
constexpr int kNameAttempts = 200;

// A starting number that differs between processes and between calls, so that two programs
// writing into one folder seldom try the same names.
uint32_t NextNameNumber() {
    static uint32_t counter = 0;
    const auto ticks = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return os::ProcessId() * 2654435761u + ticks + 7919u * ++counter;
}

void RemoveStaleTemporaries(const std::string& folder) {
    for (const std::string& name : os::FileNamesIn(folder.empty() ? std::string(".") : folder)) {
        if (IsTemporaryName(name)) {
            os::RemoveIfUnused(folder + name);
        }
    }
}

bool IsNameDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }
bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

// Earlier versions put "<target>.~<process>-<count>.tmp" beside the target.
bool IsEarlierTemporaryName(const std::string& name) {
    const std::string suffix = ".tmp";
    const size_t start = name.rfind(".~");
    if (start == std::string::npos || name.size() < start + 2 + 3 + suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string numbers = name.substr(start + 2, name.size() - suffix.size() - start - 2);
    const size_t dash = numbers.find('-');
    return dash != std::string::npos && dash > 0 && dash + 1 < numbers.size() &&
           std::all_of(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(dash), IsDecimal) &&
           std::all_of(numbers.begin() + static_cast<std::ptrdiff_t>(dash) + 1, numbers.end(), IsDecimal);
}

}  // namespace

std::string TemporaryName(const char* prefix, uint32_t number) {
    std::string name = prefix;
    number %= kNames;
    char digits[kNameDigits];
    for (char& digit : digits) {
        const uint32_t value = number % 36;
        digit = static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
        number /= 36;
    }
    name.append(digits, kNameDigits);
    return name;
}

bool IsTemporaryName(const std::string& name) {
    const size_t prefix = std::strlen(TemporaryPrefix);
    if (name.size() == prefix + kNameDigits && name.compare(0, prefix, TemporaryPrefix) == 0) {
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), IsNameDigit);
    }
    return IsEarlierTemporaryName(name);
}

void CopyAllBytes(os::File& source, const std::function<void(const char*, size_t)>& write) {
    constexpr size_t kBlock = size_t{1} << 16;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    for (size_t got; (got = source.Read(buffer.get(), kBlock)) > 0;) {
        write(buffer.get(), got);
    }
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    os::CheckWritable(target_);
    CreateTemporary(os::FolderOf(target_));
}

ReplacingFile::ReplacingFile(InFolderTag, std::string folder) { CreateTemporary(folder); }

ReplacingFile ReplacingFile::InFolder(const std::string& folder) {
    return ReplacingFile(InFolderTag{}, folder);
}

void ReplacingFile::CreateTemporary(const std::string& folder) {
    RemoveStaleTemporaries(folder);
    uint32_t number = NextNameNumber();
    for (int attempt = 0; attempt < kNameAttempts && !file_.IsOpen(); ++attempt) {
        std::string temp = folder + TemporaryName(TemporaryPrefix, number++);
        std::optional<os::File> made;
        try {
            made = os::File::CreateNew(temp);
        } catch (const FileError& error) {
            throw FolderRefusesFiles(error.what(), error.Failure());
        }
        if (made) {
            file_ = std::move(*made);
            temp_ = std::move(temp);
        }
    }
    if (!file_.IsOpen()) {
        throw FolderRefusesFiles("no free name for a temporary file in " + folder);
    }
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      file_(std::move(other.file_)) {}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, std::string());
        file_ = std::move(other.file_);
    }
    return *this;
}

ReplacingFile::~ReplacingFile() { Discard(); }

// A write or a read back that fails leaves nothing behind: the temporary goes at once.
template <typename FileCall>
void ReplacingFile::Guarded(FileCall call) {
    if (!file_.IsOpen()) {
        throw FileError("the file is not open for writing");
    }
    try {
        call();
    } catch (...) {
        Discard();
        throw;
    }
}

void ReplacingFile::Write(const char* data, size_t size) {
    Guarded([&] { file_.Write(data, size); });
}

void ReplacingFile::WriteAt(uint64_t offset, const char* data, size_t size) {
    Guarded([&] { file_.WriteAt(offset, data, size); });
}

size_t ReplacingFile::ReadAt(uint64_t offset, char* buffer, size_t capacity) {
    size_t got = 0;
    Guarded([&] { got = file_.ReadAt(offset, buffer, capacity); });
    return got;
}

void ReplacingFile::CloseTemporary() {
    if (temp_.empty()) {
        throw FileError("the file is not open for writing");
    }
    if (!file_.IsOpen()) {
        return;
    }
    try {
        file_.Close();
    } catch (...) {
        Discard();
        throw;
    }
}

void ReplacingFile::Commit() {
    CloseTemporary();
    const bool targetExisted = os::FileExists(target_);
    try {
        os::ReplaceWith(temp_, target_);
    } catch (const FileError&) {
        if (!targetExisted || os::FileExists(target_)) {
            Discard();
            throw;
        }
        PutInPlaceOrKeep();
    }
    temp_.clear();
}

// The replace step failed after the target was gone: the temporary holds the only complete copy.
void ReplacingFile::PutInPlaceOrKeep() {
    try {
        os::ReplaceWith(temp_, target_);
    } catch (const FileError& error) {
        std::string kept = std::exchange(temp_, std::string());
        // Out of the temporaries' names, so that no later write takes it for a stale one.
        const std::string renamed = os::FolderOf(kept) + KeptPrefix + kept.substr(kept.size() - kNameDigits);
        try {
            if (os::MoveToNewName(kept, renamed)) {
                kept = renamed;
            }
        } catch (const FileError&) {
            // It stays under its temporary name; the error below says which.
        }
        throw FileError(std::string(error.what()) + "; the new content is kept in " + kept, error.Failure());
    }
}

bool ReplacingFile::CommitAsNew(const std::string& target) {
    CloseTemporary();
    bool placed = false;
    try {
        placed = os::MoveToNewName(temp_, target);
    } catch (...) {
        Discard();
        throw;
    }
    if (placed) {
        temp_.clear();
    }
    return placed;
}

void ReplacingFile::Discard() noexcept {
    file_ = os::File();
    if (!temp_.empty()) {
        os::RemoveQuietly(temp_);
        temp_.clear();
    }
}
