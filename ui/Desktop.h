#pragma once

// What the commands ask of the windows: messages, dialogs, captions and control states. Tests use a
// scripted one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WorkingData;
struct RestoreRow;

// The controls of the main window whose state the commands change.
enum class Control {
    Command1,
    Command2,
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
    Command9,
    Ouvrir,
    SaveAs,
    ChargerDom,
    ExportDom,
    // The "Fichier hosts" menu.
    RemplacerHosts,    // "Remplacer le fichier hosts par les listes..."
    OuvrirHosts,       // "Ouvrir le fichier hosts du systeme"
    RestaurerHosts,    // "Restaurer une sauvegarde..."
    VerrouillerHosts,  // "Verrouiller le fichier hosts"
};

// The main window's two lists: ListView1 shows the block list, ListView2 the redirect list.
enum class ListView { ListView1, ListView2 };

enum class Buttons { Ok, OkCancel };
enum class Icon { None, Critical, Information };
enum class Answer { Ok, Cancel };

// What a command asks of the windows: message boxes, the file dialogs, the options dialog, the
// loading window, and what the main window shows. The Win32 windows implement it; the tests use a
// scripted desktop that answers from a script and records everything in order.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box. Closing a box without a choice answers Cancel.
    virtual Answer ShowMessage(std::string_view text, std::string_view title, Buttons buttons, Icon icon) = 0;

    // The open and save dialogs: the chosen path, or "" when nothing was chosen.
    virtual std::string ShowOpenDialog(std::string_view description, std::string_view pattern) = 0;
    virtual std::string ShowSaveDialog(std::string_view description, std::string_view pattern) = 0;

    // The options dialog, shown modally; it sets the save options in data and returns once closed.
    virtual void ShowOptionsDialog(WorkingData& data) = 0;

    // The restore dialog, shown modally with these rows, the first one chosen: the row chosen at
    // OK, or nothing for Annuler and the close box.
    virtual std::optional<size_t> ShowRestoreDialog(const std::vector<RestoreRow>& rows) = 0;

    // The loading window: shown modeless, counting the reader's progress, until closed.
    virtual void ShowLoadingWindow() = 0;
    virtual void CloseLoadingWindow() = 0;

    // The main window.
    virtual void SetStatusText(std::string_view text) = 0;
    virtual std::string GetStatusText() = 0;
    virtual void EnableControl(Control control) = 0;
    virtual void SetMainInput(bool enabled) = 0;
    virtual void SetMainVisible(bool visible) = 0;
    // The lock button's caption; the menu's lock item is checked while it is "Deverouiller le
    // fichier hosts".
    virtual void SetLockCaption(std::string_view caption) = 0;
    virtual std::string GetLockCaption() = 0;
    virtual void ListsChanged() = 0;  // the lists changed: the list views show the new counts

    // Ends the program at once: every window closes and no further event runs.
    virtual void EndProgram() = 0;
};
