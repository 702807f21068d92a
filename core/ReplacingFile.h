#pragma once

#include <string>

#include "core/OsFile.h"

// A new file beside a target that takes the target's place only once it is complete: until then,
// and whenever anything fails, the target stays exactly as it was, and no half-written file is
// left behind.
class ReplacingFile {
public:
    // Fails (FileError) when the target exists but cannot be written, or no file can be made beside it.
    explicit ReplacingFile(std::string target);
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // without Commit, the new content is thrown away

    bool IsOpen() const { return file_.IsOpen(); }
    void Write(const char* data, size_t size);
    void Commit();

private:
    void Discard() noexcept;

    std::string target_;
    std::string temp_;
    os::File file_;
};

// Copies a file's bytes to another path, replacing it only once the copy is complete.
void CopyFileContents(const std::string& from, const std::string& to);
