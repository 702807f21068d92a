#pragma once
// Loading a domain list, or a hosts file, into the domain array.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextArray.h"
#include "readers/DomainArrayRules.h"
#include "readers/FieldBatches.h"

// Reads a file of domain names or hosts lines field by field, each classified by the rules of
// DomainArrayRules.h (ClassifyDomainField): usable names go into names from firstNameIndex on,
// rejected fields into errors from firstErrorIndex on, each array resized so that the stored
// index is its last. Raises FileError when the file cannot be opened or holds
// nothing to read; what was stored before stays, and the file is closed.
void LoadDomainArray(const std::string& path, TextArray& names, TextArray& errors, int32_t firstNameIndex,
                     int32_t firstErrorIndex);
// The same with the batching of a large file given: the tests make batches of a few fields.
void LoadDomainArray(const std::string& path, TextArray& names, TextArray& errors, int32_t firstNameIndex,
                     int32_t firstErrorIndex, const LoadBatching& batching);

// Where a load begins storing into an array: at 0 while the array holds only its empty starting
// element (or nothing), otherwise one above its upper bound, so a later load never overwrites
// what an earlier one stored.
int32_t FirstFreeIndex(const TextArray& array);
