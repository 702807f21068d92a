#pragma once

#include <string>

#include "tools/e2e-driver/Driver.h"

// Generous limits: a cold Wine start on a loaded machine can take several seconds.
inline constexpr int kStartTimeoutMs = 30000;
inline constexpr int kExitTimeoutMs = 10000;

// The program under test, as the run script hands it over (a Windows path).
inline std::string VornakExe() { return e2e::Environment("VORNAK_EXE"); }
inline std::string ArtifactsFolder() { return e2e::Environment("VORNAK_ARTIFACTS_WIN"); }
