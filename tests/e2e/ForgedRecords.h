#pragma once

// The records the program keeps in the account's profile, written as any program of the account
// could write them.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/Fixture.h"

namespace forged {

// The program's own folder in the account's profile, and its record of an in-place write there.
inline std::filesystem::path OwnFolder() {
    return std::filesystem::path(e2e::LocalAppDataFolder()) / "Vornak";
}
inline std::filesystem::path InPlaceRecord() { return OwnFolder() / "hosts-in-place.txt"; }

// A record of an in-place write as the program writes one, naming these files, with their sizes and
// FNV-1a checksums as they are now.
inline void WriteInPlaceRecord(const std::string& hosts, const std::string& oldCopy,
                               const std::string& newCopy) {
    const auto digest = [](const std::string& bytes) {
        uint64_t sum = 14695981039346656037u;
        for (const unsigned char byte : bytes) {
            sum = (sum ^ byte) * 1099511628211u;
        }
        char text[48];
        std::snprintf(text, sizeof text, "%llu %016llx", static_cast<unsigned long long>(bytes.size()),
                      static_cast<unsigned long long>(sum));
        return std::string(text);
    };
    std::filesystem::create_directories(OwnFolder());
    std::ofstream(InPlaceRecord(), std::ios::binary)
        << "vornak in-place write of the hosts file\nhosts=" << hosts << "\nold=" << oldCopy
        << "\nold-digest=" << digest(ReadAll(oldCopy)) << "\nnew=" << newCopy
        << "\nnew-digest=" << digest(ReadAll(newCopy)) << "\nend\n";
}

}  // namespace forged
