#pragma once

// ChargerDom, "Charger des noms de domaines": reads a plain list of names into the block list
// (MenuLoadFlow).

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void LoadDomainNames(WorkingData& data, System& system, Desktop& desktop);
