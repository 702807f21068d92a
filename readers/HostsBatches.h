#pragma once
// The batches of a large hosts file: its lines read on worker threads by the hosts line's rules,
// their names filed in the lists' index part by part, the entries made in file order on the
// window's thread.

#include "core/TextFile.h"
#include "core/WorkingData.h"
#include "readers/FieldBatches.h"

// Reads the rest of file, which must not be at its end, into the lists in batches on `threads`
// threads (see ReadInBatches) and the part threads PartThreads gives, each usable line adding its
// entries as the hosts reader adds them one line at a time: every attempted add yields and counts
// in ProgressCount. Running out of memory leaves what was added, and the names filed ahead of their
// entries, for the caller's roll-back.
void ReadHostsBatches(WorkingData& data, InputTextFile& file, const LoadBatching& batching, unsigned threads);
