// A message box's style, owner and answer.

#include "ui/MessageBoxForm.h"

// Translates a command's message box into the system's terms and its result back: OkCancel with
// Critical gives 0x1 | 0x10 = 0x11, and Icon::None adds no bits.
MessageBoxForm FormOf(Buttons buttons, Icon icon, bool mainVisible) {
    uint32_t style = buttons == Buttons::OkCancel ? box_style::OkCancel : box_style::Ok;
    if (icon == Icon::Critical) {
        style |= box_style::CriticalIcon;
    } else if (icon == Icon::Information) {
        style |= box_style::InformationIcon;
    }
    return {style, mainVisible};
}

Answer AnswerOf(int boxResult) { return boxResult == BoxResultOk ? Answer::Ok : Answer::Cancel; }
