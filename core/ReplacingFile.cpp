#include "core/ReplacingFile.h"

#include <memory>
#include <utility>

#include "core/FileError.h"

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    os::CheckWritable(target_);
    static uint32_t counter = 0;
    for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
        std::string temp =
            target_ + ".~" + std::to_string(os::ProcessId()) + "-" + std::to_string(++counter) + ".tmp";
        if (std::optional<os::File> made = os::File::CreateNew(temp)) {
            file_ = std::move(*made);
            temp_ = std::move(temp);
        }
    }
    if (!file_.IsOpen()) {
        throw FileError("cannot make a temporary file beside " + target_);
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

void ReplacingFile::Write(const char* data, size_t size) {
    if (!file_.IsOpen()) {
        throw FileError("the file is not open for writing");
    }
    try {
        file_.Write(data, size);
    } catch (...) {
        Discard();
        throw;
    }
}

void ReplacingFile::Commit() {
    if (!file_.IsOpen()) {
        throw FileError("the file is not open for writing");
    }
    try {
        file_.Close();
        os::ReplaceWith(temp_, target_);
        temp_.clear();
    } catch (...) {
        Discard();
        throw;
    }
}

void ReplacingFile::Discard() noexcept {
    file_ = os::File();
    if (!temp_.empty()) {
        os::RemoveQuietly(temp_);
        temp_.clear();
    }
}

void CopyFileContents(const std::string& from, const std::string& to) {
    os::File source = os::File::OpenRead(from);
    ReplacingFile copy(to);
    constexpr size_t kBlock = size_t{1} << 16;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    for (size_t got; (got = source.Read(buffer.get(), kBlock)) > 0;) {
        copy.Write(buffer.get(), got);
    }
    copy.Commit();
}
