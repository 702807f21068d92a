#pragma once

// Delete in a list: the selected rows go, after "Supprimer les N lignes choisies ?".

#include <span>

#include "core/EntryList.h"
#include "ui/Desktop.h"

// The selected rows go once the question has been answered with OK; nothing is asked when no row
// is selected. True when they went.
bool DeleteRows(EntryList& list, std::span<const RowRange> selected, Desktop& desktop);
