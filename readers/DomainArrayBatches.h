#pragma once
// The batches of a large domain list: its fields classified on worker threads by the domain-array
// rules, what they keep stored in file order on the window's thread.

#include "core/TextFile.h"
#include "readers/DomainArrayStore.h"
#include "readers/FieldBatches.h"

// Reads the rest of file, which must not be at its end, into the store in batches on `threads`
// threads (see ReadInBatches), each field kept where the loader one field at a time keeps it.
void LoadDomainBatches(InputTextFile& file, const LoadBatching& batching, unsigned threads,
                       DomainArrayStore& store);
