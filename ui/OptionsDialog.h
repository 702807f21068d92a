#pragma once

// What the options dialog decides, apart from drawing it: the four boxes, the pair rule of the
// two address boxes, and what OK, Annuler and closing the window set. Each showing starts afresh.

#include "core/WorkingData.h"

class OptionsDialog {
public:
    // "www." lines, "127.0.0.1", "0.0.0.0", up to nine names a line
    enum class Box { Check1, Check2, Check3, Check4 };

    bool Ticked(Box box) const;

    // A click (mouse or space bar) toggles the box, then runs its rule; after every click exactly
    // one of the two address boxes is ticked, and a ticked "0.0.0.0" cannot be cleared by a click.
    void Click(Box box);

    // Sets the address, the "www." lines and the nine names a line from the boxes.
    void Ok(WorkingData& data) const;
    static void Annuler(WorkingData& data);
    // The close box, the system menu or Alt+F4: counts as Annuler, so that a dismissed dialog
    // never lets a command go on with an earlier answer. The chosen options stay as they were.
    static void Close(WorkingData& data);

private:
    bool www_ = true;        // Check1
    bool loopback_ = true;   // Check2, "127.0.0.1"
    bool nullAddr_ = false;  // Check3, "0.0.0.0"
    bool compact_ = false;   // Check4, "Ecrire jusqu'a 9 noms par ligne"
};
