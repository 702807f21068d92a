// The domain-list reader over any bytes: no crash, well-formed entries in the block list only,
// and the list survives being written as a hosts file and read back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/WorkingData.h"
#include "readers/DomainListReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ListChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder::Instance().Write("domains.txt", AsText(data, size));
    WorkingData lists;
    ReadDomainList(lists, path);
    CheckEntries(lists.BlockList);
    for (int32_t position = 1; position <= lists.BlockList.Count(); ++position) {
        Require(lists.BlockList.Item(position).Redirection == "127.0.0.1", "every name points at 127.0.0.1");
    }
    Require(lists.RedirectList.Count() == 0, "the redirect list stays empty");
    Require(lists.ProgressCount >= lists.BlockList.Count(), "every entry was an attempted add");
    CheckRoundTrips(lists);
    return 0;
}
