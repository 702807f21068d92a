#pragma once

// What the restore dialog lists: each backup of the hosts file (ListHostsBackups), newest first,
// with the date and time in its name, its size and the number of entries "Ouvrir" would load from
// it, then the last row "Fichier hosts vide (sans aucune entree)". A backup that cannot be read
// is left out, as it could not be put back; one too large to count in the memory left shows "?".

#include <cstdint>
#include <string>
#include <vector>

#include "system/System.h"
#include "ui/RestoreRow.h"

std::vector<RestoreRow> RestoreRows(System& system, const std::string& hostsPath);

// "20261222-101500" and sequence 1 give "22/12/2026 10:15:00"; a later backup of the same second
// gets its sequence after it: "22/12/2026 10:15:00 (2)".
std::string BackupTimeText(const std::string& stamp, int sequence);

// "523 octets" below a kilobyte; whole kilobytes, rounded up, below a megabyte ("12 Ko"); above,
// megabytes with one decimal ("3,4 Mo").
std::string SizeText(uint64_t bytes);
