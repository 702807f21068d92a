#pragma once

// How a command's message box reaches the system's message box: its style bits (the values the
// system gives them), its owner, and what its result means.

#include <cstdint>

#include "ui/Desktop.h"

namespace box_style {
inline constexpr uint32_t Ok = 0x0;
inline constexpr uint32_t OkCancel = 0x1;
inline constexpr uint32_t CriticalIcon = 0x10;
inline constexpr uint32_t InformationIcon = 0x40;
}  // namespace box_style

// The system's result for the OK button; Cancel, the close box and a failed box give others.
inline constexpr int BoxResultOk = 1;

struct MessageBoxForm {
    uint32_t style;
    // The main window owns the box only while it shows: a box owned by the hidden main window
    // would hide with it.
    bool ownedByMain;
};

MessageBoxForm FormOf(Buttons buttons, Icon icon, bool mainVisible);

// Only OK answers OK: Cancel, a box closed without a choice and a box that could not show answer
// Cancel, so that no command goes on without the user's yes.
Answer AnswerOf(int boxResult);
