// The probe of the hosts file behind the lock caption.

#include "system/HostsProbe.h"

#include "core/TextFile.h"
#include "os/FileError.h"

// True when the file is missing, or can be opened and holds a field to read.
bool ProbeReadable(System& system, const std::string& path) {
    if (!system.PathExists(path)) {
        return true;
    }
    try {
        InputTextFile file = OpenForInput(path);
        std::string_view field;
        const bool read = file.ReadField(field);
        file.CloseFile();
        return read;
    } catch (const FileError&) {
        return false;
    }
}
