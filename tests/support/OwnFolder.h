#pragma once

// The program's own folder (os::UserDataFolder) for one test: a folder of the test's, which the
// records of temporary files use and the simulated faults leave alone; the run's folder comes back
// when the test ends.

#include <filesystem>
#include <string>

#include "os/File.h"
#include "os/faults/Faults.h"

class OwnFolder {
public:
    // folder: an existing folder's path, ending with its separator.
    explicit OwnFolder(std::string folder) : folder_(std::move(folder)), previous_(os::UserDataFolder()) {
        os::UseUserDataFolder(folder_);
    }
    ~OwnFolder() { os::UseUserDataFolder(previous_); }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::string& Path() const { return folder_; }
    // The records of temporaries that are there now.
    size_t TemporaryRecords() const {
        const std::filesystem::path records = std::filesystem::path(folder_) / "temporaries";
        std::error_code ignored;
        if (!std::filesystem::exists(records, ignored)) {
            return 0;
        }
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(records),
                                                 std::filesystem::directory_iterator()));
    }

private:
    std::string folder_;
    std::string previous_;
};
