#pragma once

// A new file beside a target that takes the target's place only once it is complete: until then,
// and whenever anything fails, the target stays exactly as it was, and no half-written file is
// left behind.
//
// The new content goes to a temporary file of the program's own in the target's folder, named
// "~vk" and three letters or digits (TemporaryName). Six characters fit beside any file whose
// path Windows accepts, so a target with a long path can be saved too. Each temporary has a
// record in the program's own folder (TemporaryRecord); before it makes one, the program removes
// the temporaries in that folder that the records of earlier runs (killed while writing) prove
// its own, except those another process still holds open. A name alone proves nothing: no other
// file is ever removed.

#include <cstdint>
#include <functional>
#include <string>

#include "core/TemporaryRecord.h"
#include "os/File.h"
#include "os/FileError.h"
#include "os/TemporaryName.h"

class ReplacingFile {
public:
    // Fails (FileError) when the target exists but cannot be written; FolderRefusesFiles when no
    // file can be made beside it.
    explicit ReplacingFile(std::string target);
    // A file that will take a new name in this folder ("" or ending with its separator) through
    // CommitAsNew.
    static ReplacingFile InFolder(const std::string& folder);
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // without a commit, the new content is thrown away

    bool IsOpen() const { return file_.IsOpen(); }
    void Write(const char* data, size_t size);
    void WriteAt(uint64_t offset, const char* data, size_t size);   // see os::File::WriteAt
    size_t ReadAt(uint64_t offset, char* buffer, size_t capacity);  // what was written there
    // Everything written so far, on the disk itself (see os::File::Flush).
    void Flush();
    // Puts the content in the target's place. Should the platform's replace lose the target part
    // way, the content is moved into its place; failing that it is kept (never removed) under a
    // name the error gives, and when the old content lies under another name the error is
    // TargetMovedAside, naming it.
    void Commit();
    // Gives the content the name target without replacing any file: false when a file of that
    // name exists; the content then waits for another name.
    bool CommitAsNew(const std::string& target);

private:
    struct InFolderTag {};
    ReplacingFile(InFolderTag, std::string folder);
    void CreateTemporary(const std::string& folder);
    void CloseTemporary();
    void PutInPlaceOrKeep(const std::string& aside);
    std::string Keep();
    void Settled() noexcept;
    void Discard() noexcept;
    template <typename FileCall>
    void Guarded(FileCall call);

    std::string target_;
    std::string temp_;
    os::File file_;
    TemporaryRecord record_;
};

// No file can be made in the folder (the account may not create files there).
class FolderRefusesFiles : public FileError {
public:
    using FileError::FileError;
};

// Every byte of source, from where it stands to its end, handed to write block by block.
void CopyAllBytes(os::File& source, const std::function<void(const char*, size_t)>& write);
