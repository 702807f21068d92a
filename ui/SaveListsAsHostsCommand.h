#pragma once

// SaveAs, "Enregister sous...(format hosts)": writes the two lists as a hosts file.

#include "core/WorkingData.h"
#include "system/System.h"
#include "ui/Desktop.h"

void SaveListsAsHosts(WorkingData& data, System& system, Desktop& desktop);
