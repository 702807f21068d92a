#pragma once

// Command2, "Trier": sorts the domain array, moves duplicates aside, and makes the four commands
// that work on the finished array available. The window refuses input throughout. Out of memory,
// the command ends as if it had not run: the domain array goes back to the order it had, the
// duplicates of the last sort come back, and nothing is made available.

#include "core/WorkingData.h"
#include "ui/Desktop.h"

void SortDomainArray(WorkingData& data, Desktop& desktop);
