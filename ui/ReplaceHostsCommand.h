#pragma once

// "Remplacer le fichier hosts": writes the domain array in hosts format over the system hosts
// file. After the options, it unlocks the file for the current account, clears its attributes,
// asks before replacing an existing file, writes, and marks the file system + read-only.
//
// The machine's part of the write is system/HostsReplacement: the current file is copied to a
// backup first (the newest five are kept once the replace has succeeded), and when that copy fails
// nothing is written. Before the question, an interrupted in-place write of an earlier replace is
// settled (InterruptedReplace); when it cannot be, the command ends there. Cancel at the question
// leaves the content and marks it system + hidden + read-only. A failed backup or write leaves the
// old file as it was and shows "Echec! le fichier n'a pas pu etre enregistre."; when the account
// was denied the file or the folder the write needs, a second message tells the user to start the
// program as administrator.
// Every way out after the unlock probes the file again, so the lock button never claims a lock
// that the command has lifted. After "Fichier hosts remplace" the DNS cache is flushed, so that
// the new file takes effect at once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void ReplaceHostsFile(WorkingData& data, System& system, Desktop& desktop);

// The first steps of a replace that writes hosts entries: "Vous devez d'abord charger un ficher
// d'adresse!" when nothing was loaded, then the options dialog. True when they were accepted.
bool AcceptReplaceOptions(WorkingData& data, Desktop& desktop);

// The machinery of the replace above, from the unlock to the probe, for any new content: write
// (any of the program's writers, see ReplaceSystemHostsFile) puts it at the path it is given, and
// question is asked in place of "Voulez vous vraiment remplacer le ficher hosts ?". The path of
// the backup of the old file ("" when there was no hosts file) once the file was replaced;
// nothing when it was not: declined, or a failure that was shown.
std::optional<std::string> ReplaceHostsWith(WorkingData& data, System& system, Desktop& desktop,
                                            std::string_view question,
                                            const std::function<void(const std::string&)>& write);

// After a replace from the "Fichier hosts" menu: the DNS cache is flushed, then the message says
// what was done: firstLine, then where the old file is kept (left out without a backup), then,
// when the cache could not be flushed, that it was not.
void ShowHostsReplaced(System& system, Desktop& desktop, std::string_view firstLine,
                       const std::string& backup);
