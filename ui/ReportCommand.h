#pragma once

// Command8, "Voir les doublons et les erreurs": the report of rejected and repeated names in
// Notepad (ShowReport), or the message that says why not.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void ShowDuplicatesAndErrors(const WorkingData& data, System& system, Desktop& desktop);
