#pragma once

// How the windows' child controls are described: places and sizes in twips (1/1440 inch) from
// the top-left corner of the client area, drawn at the window's DPI; each window creates its
// controls in the order its table gives, which is also the keyboard focus (Tab) order.

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

enum class ControlKind {
    PushButton,
    CheckBox,
    CentredLabel,  // sizes itself to its text on the main window; never takes the focus
    Label,         // left-aligned and never wrapped; never takes the focus
    List,          // a list in report view
};

// One child control: its kind, its id (ui/ControlIds.h), its text, its place, and whether it
// takes input when its window is created.
struct ChildControl {
    ControlKind kind;
    int id;
    const char* text;
    Twips box;
    bool enabledAtStart = true;
};

// Whether the Tab key stops at a control of this kind.
inline bool TakesFocus(ControlKind kind) {
    return kind != ControlKind::CentredLabel && kind != ControlKind::Label;
}
