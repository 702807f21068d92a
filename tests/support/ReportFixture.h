#pragma once

#include <string>

#include "tests/support/TempDir.h"

// The report when there is nothing to report: the two headings and the separator, nine lines of
// 123 bytes in all.
inline const std::string kEmptyReport =
    CrLf({"Liste des erreurs: ", "", "", "---------------------------------",
          "---------------------------------", "", "", "Liste des doublons: ", ""});
