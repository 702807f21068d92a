// lock-probe PATH: runs the program's own probe of the hosts lock (RefreshLockCaption) on PATH and
// prints the caption the lock button would get, "Verouiller le fichier hosts" (readable) or
// "Deverouiller le fichier hosts" (locked). A test runs it under Wine as the account whose access
// the access tool changed.

#include <cstdio>

#include "tests/support/FakeSystem.h"
#include "tests/support/ScriptedDesktop.h"
#include "ui/LockCommand.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lock-probe PATH\n");
        return 2;
    }
    EventLog log;
    FakeSystem system(log);  // only its file-existence check is used, and that one is real
    ScriptedDesktop desktop(log);
    RefreshLockCaption(system, desktop, argv[1]);
    std::printf("%s\n", desktop.lockCaption.c_str());
    return 0;
}
