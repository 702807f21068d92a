#pragma once
// Putting the domain array back in the order it had before a "Trier" that failed.

#include "core/StringPool.h"
#include "core/TextArray.h"

// Where the texts of a freshly sorted domain array end in its pool: every text it holds lies
// below, and every name a later load stores lies at or above (loads only append, and references
// grow in the order texts are stored). Taken at the end of each "Trier" that succeeds.
StringPool::Ref EndOfSortedTexts(const TextArray& domains);

// Puts the elements of the domain array, in whatever order a "Trier" that failed left them, back
// in the order they had before it. Before it the array held what the last successful "Trier"
// left, in ascending order and without a text twice (its texts below sortedTextsEnd; none of it
// empty), then the elements loaded since, in the order they were stored: each non-empty one's
// reference is above those stored before it, and an empty one holds the reference the next text
// got at least. So one sort on that key gives the order back: first the sorted part by text, then
// the rest by reference, an empty element before a text of the same reference.
//
// Sorts in place, with its counters on the stack: it takes no memory and so cannot fail. Runs on
// the calling thread, which yields to the user interface now and then; call it only once every
// worker has stopped.
void PutBackLoadedOrder(TextArray& domains, StringPool::Ref sortedTextsEnd);
