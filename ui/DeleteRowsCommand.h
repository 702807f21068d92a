#pragma once

// Delete in a list: the selected rows go, after "Supprimer les N lignes choisies ?".

#include <span>

#include "core/EntryList.h"
#include "core/WorkingData.h"
#include "ui/Desktop.h"

// The selected rows of one of the data's lists go once the question has been answered with OK;
// nothing is asked when no row is selected. A status line that shows the lists' count then shows
// the rows left (UpdateListsCount). True when they went.
bool DeleteRows(WorkingData& data, EntryList& list, std::span<const RowRange> selected, Desktop& desktop);
