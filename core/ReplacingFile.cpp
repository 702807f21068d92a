// The temporary file beside a target, and the step that puts it in the target's place.

#include "core/ReplacingFile.h"

#include <memory>
#include <utility>

namespace {

constexpr int kNameAttempts = 200;

}  // namespace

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

// The record names the temporary before it exists and gets its proof once it does: a kill in
// between leaves at most this one file, which nothing then proves the program's.
void ReplacingFile::CreateTemporary(const std::string& folder) {
    RemoveProvenTemporaries(folder);
    record_ = TemporaryRecord::Begin();
    uint32_t number = NameNumber();
    for (int attempt = 0; attempt < kNameAttempts && !file_.IsOpen(); ++attempt) {
        std::string temp = folder + TemporaryName(TemporaryPrefix, number++);
        record_.Name(temp);
        std::optional<os::File> made;
        try {
            made = os::File::CreateNew(temp);
        } catch (const FileError& error) {
            throw FolderRefusesFiles(error.what(), error.Failure());
        }
        if (made) {
            file_ = std::move(*made);
            temp_ = std::move(temp);
            Guarded([&] { record_.Prove(file_); });
        }
    }
    if (!file_.IsOpen()) {
        throw FolderRefusesFiles("no free name for a temporary file in " + folder);
    }
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      file_(std::move(other.file_)),
      record_(std::move(other.record_)) {}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, std::string());
        file_ = std::move(other.file_);
        record_ = std::move(other.record_);
    }
    return *this;
}

ReplacingFile::~ReplacingFile() { Discard(); }

// Each write may change what the file system reports as the creation time (Wine), so the record
// follows it.
void ReplacingFile::Write(const char* data, size_t size) {
    Guarded([&] {
        file_.Write(data, size);
        record_.Prove(file_);
    });
}

void ReplacingFile::WriteAt(uint64_t offset, const char* data, size_t size) {
    Guarded([&] {
        file_.WriteAt(offset, data, size);
        record_.Prove(file_);
    });
}

void ReplacingFile::Flush() {
    Guarded([&] { file_.Flush(); });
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
    std::string aside;
    try {
        os::ReplaceWith(temp_, target_);
        Settled();
        return;
    } catch (const TargetMovedAside& lost) {
        aside = lost.Aside();
    } catch (const FileError&) {
        if (!targetExisted || os::FileExists(target_)) {
            Discard();
            throw;
        }
    }
    PutInPlaceOrKeep(aside);
}

// The replace step failed after the target was gone: the temporary holds the only complete copy of
// the new content, and aside, when there is one, the old content.
void ReplacingFile::PutInPlaceOrKeep(const std::string& aside) {
    try {
        os::ReplaceWith(temp_, target_);
    } catch (const FileError& error) {
        const std::string what = std::string(error.what()) + "; the new content is kept in " + Keep();
        if (aside.empty()) {
            throw FileError(what, error.Failure());
        }
        throw TargetMovedAside(what + ", the old content in " + aside, aside);
    }
    if (!aside.empty()) {
        os::RemoveQuietly(aside);  // what the new content replaces, as a replace that succeeds removes it
    }
    Settled();
}

// Out of the temporaries' names and without a record, so that no later write takes it for its
// own; returns where it is.
std::string ReplacingFile::Keep() {
    std::string kept = std::exchange(temp_, std::string());
    record_.Clear();
    const std::string renamed =
        os::FolderOf(kept) + KeptPrefix + kept.substr(kept.size() - kTemporaryNameDigits);
    try {
        if (os::MoveToNewName(kept, renamed)) {
            kept = renamed;
        }
    } catch (const FileError&) {
        // It stays under its temporary name; the error says which.
    }
    return kept;
}

void ReplacingFile::Settled() noexcept {
    temp_.clear();
    record_.Clear();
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
        Settled();
    }
    return placed;
}

void ReplacingFile::Discard() noexcept {
    file_ = os::File();
    if (!temp_.empty()) {
        os::RemoveQuietly(temp_);
        temp_.clear();
    }
    record_.Clear();
}
