#pragma once

// Scripted answers for the options dialog.

#include <functional>
#include <string>

#include "core/WorkingData.h"

// Answers for the options dialog, as its OK and Annuler buttons set the save options.
inline std::function<void(WorkingData&)> OptionsOk(std::string address, bool www, bool compact = false) {
    return [address, www, compact](WorkingData& data) {
        data.RedirectAddress = address;
        data.AddWwwLines = www;
        data.CompactLines = compact;
        data.OptionsAccepted = true;
    };
}

inline std::function<void(WorkingData&)> OptionsAnnuler() {
    return [](WorkingData& data) { data.OptionsAccepted = false; };
}
