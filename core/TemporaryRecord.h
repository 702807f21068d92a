#pragma once

// The program's proof that a temporary file is its own. Before it makes a temporary, it writes a
// record of it in its own folder (os::UserDataFolder(), folder "temporaries"), one small file per
// temporary, and holds that record open while the temporary lives; once the temporary has been
// committed, kept or discarded, the record goes. A record that a run left behind (killed, a power
// loss) names its temporary and the temporary's creation stamp (os::File::CreationStamp); a later
// write into the same folder removes the temporary only when the file there bears that stamp and
// no process holds it open. Nothing else is ever removed as stale, whatever its name. Any program
// of the account may write a record, so one counts only for a temporary's name of the program's
// own form directly in the folder written into, and only a regular file is removed. Why the
// creation stamp proves it on NTFS, FAT32, exFAT and network folders alike: docs/file-safety.md.

#include <cstdint>
#include <string>

#include "os/File.h"

class TemporaryRecord {
public:
    // A new record, held open. It records nothing where the program has no folder of its own or
    // the record cannot be written there: the temporary is written all the same, and only a kill
    // would then leave it behind, as it would without records.
    static TemporaryRecord Begin();
    TemporaryRecord() = default;
    TemporaryRecord(TemporaryRecord&& other) noexcept;
    TemporaryRecord& operator=(TemporaryRecord&& other) noexcept;
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;
    ~TemporaryRecord() { Clear(); }

    // The temporary about to be made. Until Prove, the record proves nothing: a kill in between
    // leaves at most that one file, never removed.
    void Name(const std::string& temporary);
    // Once the temporary is made, and after each write to it: its creation stamp, written when it
    // changed.
    void Prove(const os::File& temporary);
    // The temporary has been committed, kept or removed: the record goes.
    void Clear() noexcept;

private:
    void Put(const std::string& content);

    os::File file_;
    std::string path_;  // the record's own
    std::string stamp_;
};

// Removes the temporaries in this folder ("" or ending with its separator) that the records of
// runs which have ended prove the program's own, except those a process holds open, and every
// record of them that proves nothing any more.
void RemoveProvenTemporaries(const std::string& folder);

// A starting number for free names that differs between processes and between calls, so that two
// programs writing into one folder seldom try the same names.
uint32_t NameNumber();
