// The hosts reader over any bytes: no crash, well-formed entries in the right list, exactly the
// entries of a plain model of the reader; then, with rows renamed as the input's lines say, the
// entries stay well formed and every save of the lists gives them back when it is opened again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/WorkingData.h"
#include "readers/HostsReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ListChecks.h"
#include "tests/fuzz/ReaderModel.h"
#include "tests/support/ListDump.h"

namespace {

bool IsBlockAddress(std::string_view address) { return address == "127.0.0.1" || address == "0.0.0.0"; }

// The hosts reader's own rules on top of the shared ones: names are lower-cased and hold no
// blank (one that stood between names parted them), and an address is 7 to 15 characters without
// a lower-case letter, which decides the list.
void CheckHostsEntries(const EntryList& list, bool blockList) {
    CheckEntries(list);
    for (int32_t position = 1; position <= list.Count(); ++position) {
        const HostEntry entry = list.Item(position);
        Require(
            LowerAscii(entry.Domaine) == entry.Domaine && LowerAscii(entry.Description) == entry.Description,
            "names and comments are lower-cased");
        Require(entry.Domaine.find(' ') == std::string_view::npos, "a blank parts two names");
        Require(
            entry.Redirection.size() >= 7 && entry.Redirection.size() <= 15 && !HasLetter(entry.Redirection),
            "an address is 7 to 15 characters without a letter");
        Require(IsBlockAddress(entry.Redirection) == blockList, "the address decides the list");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder::Instance().Write("hosts.txt", AsText(data, size));
    WorkingData lists;
    ReadHostsFile(lists, path);
    CheckHostsEntries(lists.BlockList, true);
    CheckHostsEntries(lists.RedirectList, false);
    const ReaderModel model = ModelHostsReader(AsText(data, size));
    Require(Rows(lists.BlockList) == model.block.rows, "the block list is the model's");
    Require(Rows(lists.RedirectList) == model.redirect.rows, "the redirect list is the model's");
    Require(lists.ProgressCount == model.attempts, "every add the model tries was tried");

    WorkingData batched;
    ReadHostsFile(batched, path, BatchingFor(size));
    Require(Rows(batched.BlockList) == model.block.rows &&
                Rows(batched.RedirectList) == model.redirect.rows && batched.ProgressCount == model.attempts,
            "batches of a few lines on worker threads give the lists of one line at a time");
    const RenamedRows renamed = RenameRows(lists, RenameTextsFrom(AsText(data, size)));
    CheckHostsEntries(lists.BlockList, true);
    CheckHostsEntries(lists.RedirectList, false);
    CheckSavesReadBack(lists, ListSource::HostsFile, renamed);
    return 0;
}
