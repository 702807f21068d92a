#pragma once

// Command6, "Charger un fichier(nom de domaines seulement)": loads a list into the domain array.
// The main window stays visible and refuses input; no loading window. Every load empties the
// duplicates of the last sort, also when the dialog is cancelled. A load that runs out of memory
// has undone itself; the status line returns to what it said.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void LoadDomainArrayFile(WorkingData& data, System& system, Desktop& desktop);
