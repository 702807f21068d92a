// The options dialog's boxes and buttons, apart from drawing them.

#include "ui/OptionsDialog.h"

// Holds the dialog's choices in four flags that Click changes and Ticked reads. Nothing reaches
// WorkingData until Ok copies them there; Annuler and Close only clear OptionsAccepted, which a
// command tests after the dialog before it goes on.
bool OptionsDialog::Ticked(Box box) const {
    switch (box) {
        case Box::Check1:
            return www_;
        case Box::Check2:
            return loopback_;
        case Box::Check3:
            return nullAddr_;
        case Box::Check4:
            return compact_;
    }
    return false;
}

void OptionsDialog::Click(Box box) {
    switch (box) {
        case Box::Check1:
            www_ = !www_;
            return;
        case Box::Check4:
            compact_ = !compact_;
            return;
        case Box::Check2:
            loopback_ = !loopback_;
            if (loopback_) {
                nullAddr_ = false;
            }
            break;
        case Box::Check3:
            nullAddr_ = !nullAddr_;
            if (nullAddr_) {
                loopback_ = false;
            }
            break;
    }
    // Both rules end alike: with "127.0.0.1" clear, "0.0.0.0" is the choice.
    if (!loopback_) {
        nullAddr_ = true;
    }
}

void OptionsDialog::Ok(WorkingData& data) const {
    // One flag is enough, since Click leaves exactly one address box ticked.
    data.RedirectAddress = loopback_ ? "127.0.0.1" : "0.0.0.0";
    data.AddWwwLines = www_;
    data.CompactLines = compact_;
    data.OptionsAccepted = true;
}

void OptionsDialog::Annuler(WorkingData& data) { data.OptionsAccepted = false; }

void OptionsDialog::Close(WorkingData& data) { data.OptionsAccepted = false; }
