// vornak_bench_gen: writes a benchmark input of a given number of lines.
//
//   vornak_bench_gen hosts|domains LINES OUTPUT [SEED]
//
// The same kind, line count and seed always give the same bytes. A file is written beside OUTPUT
// and renamed into place once complete, so an interrupted run leaves no partial input behind; an
// OUTPUT that is not a plain file (a device, a pipe, a link such as /dev/stdout) is written as it is.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/gen/ListMaker.h"

namespace {

constexpr uint64_t kDefaultSeed = 20241006;
constexpr size_t kFlushSize = size_t{1} << 20;

bool ParseNumber(std::string_view text, uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int Usage() {
    std::fputs("usage: vornak_bench_gen hosts|domains LINES OUTPUT [SEED]\n", stderr);
    return 2;
}

// Where the bytes go first: beside a plain file, straight into anything else.
bool WritesInPlace(const std::filesystem::path& output) {
    const std::filesystem::file_status status = std::filesystem::symlink_status(output);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

void Generate(ListKind kind, uint64_t lines, uint64_t seed, const std::filesystem::path& output) {
    const bool inPlace = WritesInPlace(output);
    const std::filesystem::path temp = inPlace ? output : std::filesystem::path(output.string() + ".part");
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot write " + temp.string());
    }
    ListMaker maker(kind, seed);
    std::string buffer;
    uint64_t written = 0;
    for (const std::string& line : maker.Header(static_cast<int64_t>(lines))) {
        if (written == lines) {
            break;
        }
        buffer.append(line).push_back('\n');
        ++written;
    }
    for (; written < lines; ++written) {
        maker.AppendLine(buffer);
        if (buffer.size() >= kFlushSize) {
            file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + temp.string());
    }
    if (!inPlace) {
        std::filesystem::rename(temp, output);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        return Usage();
    }
    const std::string_view kindName = argv[1];
    uint64_t lines = 0;
    uint64_t seed = kDefaultSeed;
    if ((kindName != "hosts" && kindName != "domains") || !ParseNumber(argv[2], lines) ||
        (argc == 5 && !ParseNumber(argv[4], seed))) {
        return Usage();
    }
    try {
        Generate(kindName == "hosts" ? ListKind::Hosts : ListKind::Domains, lines, seed, argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vornak_bench_gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
