// replace-probe PATH [fail-in-place]: replaces the hosts file at PATH through the program's own
// replacement (backup, then a replace or a write in place) with a fixed new content, as the
// account that runs it, on the real machine calls; the user's backup folder is the real one. Prints
// "replaced" or "failed: " and why, and the backup folder. With fail-in-place, the close of the
// hosts file written in place reports a full disk. A test runs it under Wine as an account that
// may write the file but not create files in its folder.

#include <cstdio>
#include <exception>
#include <string>

#include "core/TextFile.h"
#include "os/faults/Faults.h"
#include "system/HostsReplacement.h"
#include "system/win32/Win32System.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: replace-probe PATH [fail-in-place]\n");
        return 2;
    }
    if (argc == 3 && std::string(argv[2]) == "fail-in-place") {
        os::faults::FailCloseAfter(2);  // the backup and the new content close; the hosts file does not
    }
    Win32System system;
    std::printf("backup folder: %s\n", system.GetUserBackupFolder().c_str());
    try {
        ReplaceSystemHostsFile(system, argv[1], [](const std::string& target) {
            OutputTextFile file = OpenForOutput(target);
            file.WriteLine("0.0.0.0\tads.example");
            file.CloseFile();
        });
    } catch (const std::exception& error) {
        std::printf("failed: %s\n", error.what());
        return 1;
    }
    std::printf("replaced\n");
    return 0;
}
