// The unit tests' own folder of the program's (os::UserDataFolder), made fresh for each run of the
// test program and removed when it ends: the records of temporary files that the tests write go
// there, never into the account's profile, and the simulated faults leave them alone. A child run
// (KilledRun) takes its parent's.

#include <memory>

#include "os/faults/Faults.h"
#include "tests/support/KilledRun.h"
#include "tests/support/TempDir.h"

namespace {

struct PrivateUserDataFolder {
    std::unique_ptr<TempDir> dir;
    PrivateUserDataFolder() {
        const std::string inherited = InheritedUserDataFolder();
        if (!inherited.empty()) {
            os::UseUserDataFolder(inherited);
            return;
        }
        dir = std::make_unique<TempDir>();
        os::UseUserDataFolder(dir->File(""));
    }
    ~PrivateUserDataFolder() { os::UseUserDataFolder(""); }
};

const PrivateUserDataFolder kFolder;

}  // namespace
