// Form2's controls, as a table.

#include "ui/OptionsDialogLayout.h"

#include "ui/ControlIds.h"

namespace {

using enum ControlKind;

constexpr ChildControl kControls[] = {
    {CheckBox, ids::Check1, "Ajouter une ligne avec www. pour chaque entree", {240, 840, 3855, 255}},
    {CheckBox, ids::Check4, "Ecrire jusqu'a 9 noms par ligne", {240, 840 + OptionsCheck4Row, 3855, 255}},
    {CheckBox, ids::Check2, "127.0.0.1", {3120, 360, 975, 255}},
    {CheckBox, ids::Check3, "0.0.0.0", {4440, 360, 855, 255}},
    // The label runs on into the empty space before "127.0.0.1" and never wraps: at 2655 twips
    // today's dialog fonts would cut its text in two.
    {Label, ids::OptionsLabel1, "Choisissez l'adresse de redirection:", {240, 360, 2820, 255}},
    {PushButton, ids::OptionsOk, "OK", {1440, 1320 + OptionsCheck4Row, 1095, 375}},
    {PushButton, ids::OptionsAnnuler, "Annuler", {2880, 1320 + OptionsCheck4Row, 1095, 375}},
};

}  // namespace

std::span<const ChildControl> OptionsDialogControls() { return kControls; }
