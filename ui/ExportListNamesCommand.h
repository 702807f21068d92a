#pragma once

// ExportDom, "Exporter noms de domaines": writes the names of the domain list, one a line.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void ExportListNames(WorkingData& data, System& system, Desktop& desktop);
