#pragma once
// What the fuzz targets share: a scratch folder, inputs as text, invariant checks.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "readers/FieldBatches.h"

// What every fuzz target needs: a private folder for the files it reads and writes, and a check
// that stops the run with a message libFuzzer records next to the input that broke it.

// A folder of this process's own under the temporary folder: -fork and -jobs run several
// processes side by side, each rewriting its files on every input. Removed when the run ends.
class ScratchFolder {
public:
    static ScratchFolder& Instance() {
        static ScratchFolder folder;
        return folder;
    }

    std::string File(std::string_view name) const { return (path_ / name).string(); }

    // Writes the bytes exactly as given and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = File(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write the fuzz input to %s\n", path.c_str());
            std::abort();
        }
        return path;
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("vornak-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path path_;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The readers' batching for an input: after one to three fields read one at a time, batches of one
// to four fields on one to four threads and none to three part threads, varying with the input's
// size.
inline LoadBatching BatchingFor(size_t size) {
    return LoadBatching{1 + size % 3, 1 + size / 3 % 4, static_cast<unsigned>(1 + size / 12 % 4),
                        static_cast<unsigned>(size / 48 % 4)};
}

// A broken invariant is a finding: abort, so that libFuzzer keeps the input as a crash.
inline void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}
