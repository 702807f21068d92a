#pragma once

// "Restaurer une sauvegarde...": the restore dialog lists the backups of the hosts file
// (RestoreRows) and, last, an empty hosts file. OK puts the chosen backup's bytes, unchanged, in
// place of the system hosts file through the machinery of "Remplacer le fichier hosts", so that the
// file it replaces is backed up first and a restore can itself be undone; the question is
// "Remettre en place la sauvegarde du " date " ?", and success says "Sauvegarde remise en place."
// and where the old file is kept. The last row asks "Vider le fichier hosts (sans aucune entree)
// ?" and writes the header the program writes (localhost and its marker name) with no other
// entry; success says "Fichier hosts remplace" as the replace from the lists does. Annuler and
// the close box change nothing.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void RestoreHostsBackup(WorkingData& data, System& system, Desktop& desktop);
