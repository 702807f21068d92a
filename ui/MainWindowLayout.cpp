// Form1's controls, list columns and menu items, as tables.

#include "ui/MainWindowLayout.h"

#include <array>

#include "ui/ControlIds.h"
#include "ui/Texts.h"

namespace {

using enum ControlKind;

// The order of the rows is also the Tab order, so moving one changes how the keyboard walks the
// window. Command5 must carry texts::Lock or texts::Unlock exactly, because RunLockCommand
// compares the caption with these and changes no access when neither matches.
constexpr ChildControl kControls[] = {
    {PushButton, ids::CommandId(1), "Charger un fichier ", {8280, 360, 1815, 375}},
    {PushButton, ids::CommandId(2), "Trier", {8280, 960, 1815, 495}, false},
    {CentredLabel, ids::Label1, "Label1", {3600, 6120, 0, 315}},
    {PushButton, ids::CommandId(3), "Enregistrer sous...", {8280, 2760, 1815, 495}, false},
    {PushButton, ids::CommandId(4), "Remplacer le fichier hosts", {8280, 3360, 1815, 495}, false},
    {PushButton, ids::CommandId(5), texts::Lock, {8280, 3960, 1815, 495}},
    {PushButton,
     ids::CommandId(7),
     "Enregistrer uniquement les noms de domaines",
     {8280, 2160, 1815, 495},
     false},
    {PushButton, ids::CommandId(8), "Voir les doublons et les erreurs", {8280, 1560, 1815, 495}, false},
    {PushButton, ids::CommandId(6), "Charger un fichier(nom de domaines seulement)", {8280, 4560, 1815, 495}},
    {List, ids::ListView1, "", {120, 120, 7935, 3615}},
    {List, ids::ListView2, "", {120, 3960, 7935, 2055}},
    {PushButton, ids::CommandId(9), "Command9", {8280, 5520, 1215, 495}},
};

// The widths add up to 7880, which fits inside the 7935 of each list.
constexpr ListColumn kColumns[] = {{"Domaine", 3000}, {"Description", 3040}, {"Redirection", 1840}};

// The table also translates between ids and controls for ControlOfId and IdOf. The two save items
// start disabled until MenuLoadEndSteps finds at least one row in the lists.
constexpr MenuItem kMenu[] = {
    {Control::Ouvrir, ids::Ouvrir, "Ouvrir fichier (format Hosts)", true},
    {Control::SaveAs, ids::SaveAs, "Enregister sous...(format hosts)", false},
    {Control::ChargerDom, ids::ChargerDom, "Charger des noms de domaines", true},
    {Control::ExportDom, ids::ExportDom, "Exporter noms de domaines", false},
};

// The replace from the lists is enabled with the save items of "Fichier".
constexpr MenuItem kHostsMenu[] = {
    {Control::RemplacerHosts, ids::RemplacerHosts, "Remplacer le fichier hosts par les listes...", false},
    {Control::OuvrirHosts, ids::OuvrirHosts, "Ouvrir le fichier hosts du systeme", true},
    {Control::RestaurerHosts, ids::RestaurerHosts, "Restaurer une sauvegarde...", true},
    {Control::VerrouillerHosts, ids::VerrouillerHosts, "Verrouiller le fichier hosts", true},
};

// The first item of either menu that matches.
template <typename Matches>
const MenuItem* FindItem(Matches matches) {
    const std::span<const MenuItem> menus[] = {kMenu, kHostsMenu};
    for (const std::span<const MenuItem> menu : menus) {
        for (const MenuItem& item : menu) {
            if (matches(item)) {
                return &item;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::span<const ChildControl> MainWindowControls() { return kControls; }

std::span<const ListColumn> ListColumns() { return kColumns; }

std::span<const MenuItem> FileMenuItems() { return kMenu; }

std::span<const MenuItem> HostsMenuItems() { return kHostsMenu; }

std::optional<Control> ControlOfId(int id) {
    if (id >= ids::Command1 && id <= ids::Command9) {
        return static_cast<Control>(static_cast<int>(Control::Command1) + id - ids::Command1);
    }
    if (const MenuItem* item = FindItem([&](const MenuItem& each) { return each.id == id; })) {
        return item->control;
    }
    return std::nullopt;
}

int IdOf(Control control) {
    if (const MenuItem* item = FindItem([&](const MenuItem& each) { return each.control == control; })) {
        return item->id;
    }
    return ids::Command1 + static_cast<int>(control) - static_cast<int>(Control::Command1);
}
