// The domain-list reader over any bytes: no crash, well-formed entries in the block list only,
// exactly the entries of a plain model of the reader; then, with rows renamed as the input's lines
// say, the entries stay well formed and every save of the list gives them back when it is opened
// again as a hosts file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/WorkingData.h"
#include "readers/DomainListReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ListChecks.h"
#include "tests/fuzz/ReaderModel.h"
#include "tests/support/ListDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder::Instance().Write("domains.txt", AsText(data, size));
    WorkingData lists;
    ReadDomainList(lists, path);
    CheckEntries(lists.BlockList);
    for (int32_t position = 1; position <= lists.BlockList.Count(); ++position) {
        Require(lists.BlockList.Item(position).Redirection == "127.0.0.1", "every name points at 127.0.0.1");
    }
    Require(lists.RedirectList.Count() == 0, "the redirect list stays empty");
    const ReaderModel model = ModelDomainListReader(AsText(data, size));
    Require(Rows(lists.BlockList) == model.block.rows, "the block list is the model's");
    Require(lists.ProgressCount == model.attempts, "every add the model tries was tried");
    const RenamedRows renamed = RenameRows(lists, RenameTextsFrom(AsText(data, size)));
    CheckEntries(lists.BlockList);
    CheckSavesReadBack(lists, ListSource::NameList, renamed);
    return 0;
}
