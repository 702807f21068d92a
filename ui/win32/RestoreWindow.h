#pragma once

// The restore dialog, "Restaurer une sauvegarde": a label, the list of the rows it is given (date,
// size, entries) and OK and Annuler, laid out from its measured texts at its DPI. Shown modally,
// the first row chosen; the arrows choose, Return is OK (Annuler when the focus is on it), Escape
// is Annuler, and so is the close box; a double click on a row is OK.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "ui/RestoreRow.h"
#include "ui/win32/FocusKeeper.h"
#include "ui/win32/GdiFont.h"
#include "ui/win32/Window.h"

class RestoreWindow : public Window {
public:
    // The row chosen at OK, or nothing; meanwhile owner takes no input.
    static std::optional<size_t> ShowModal(HWND owner, const std::vector<RestoreRow>& rows);

private:
    explicit RestoreWindow(const std::vector<RestoreRow>& rows) : rows_(rows) {}

    bool Create(HWND owner);
    void CreateControls();
    void AddRows();
    // Places every control from its measured text at the current DPI; the window's outer size.
    SIZE LayOut();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void Choose();
    void Finish(std::optional<size_t> chosen);

    const std::vector<RestoreRow>& rows_;
    int dpi_ = 96;
    GdiFont font_;
    HWND label_ = nullptr;
    HWND list_ = nullptr;
    HWND ok_ = nullptr;
    HWND annuler_ = nullptr;
    FocusKeeper focus_;
    std::optional<size_t> chosen_;
    bool done_ = false;
};
