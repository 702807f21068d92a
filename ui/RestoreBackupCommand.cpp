// RestaurerHosts, "Restaurer une sauvegarde...".

#include "ui/RestoreBackupCommand.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/Yield.h"
#include "system/HostsBackupList.h"
#include "ui/OutOfMemory.h"
#include "ui/ReplaceHostsCommand.h"
#include "ui/RestoreRows.h"
#include "ui/Texts.h"
#include "writers/HostsWriter.h"

namespace {

// The header alone: what the program writes for lists without entries.
void WriteEmptyHostsFile(System& system, const std::string& target) {
    const WorkingData none;
    WriteHostsFromLists(none, target, false, "127.0.0.1", system.NowText(), false);
}

}  // namespace

void RestoreHostsBackup(WorkingData& data, System& system, Desktop& desktop) {
    std::vector<RestoreRow> rows;
    try {
        rows = RestoreRows(system, HostsPathFor(system.GetSystemDir()));
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(desktop);
        return;
    }
    const std::optional<size_t> chosen = desktop.ShowRestoreDialog(rows);
    YieldToUi();
    if (!chosen || *chosen >= rows.size()) {
        return;
    }
    const RestoreRow& row = rows[*chosen];
    const bool empty = row.backup.empty();
    const std::string question = empty ? std::string(texts::ReallyEmpty)
                                       : texts::ReallyRestoreBefore + row.when + texts::ReallyRestoreAfter;
    const auto backup = ReplaceHostsWith(data, system, desktop, question, [&](const std::string& target) {
        if (empty) {
            WriteEmptyHostsFile(system, target);
        } else {
            WriteCopyOf(row.backup, target);
        }
    });
    if (backup) {
        ShowHostsReplaced(system, desktop, empty ? texts::HostsReplaced : texts::BackupRestored, *backup);
    }
}
