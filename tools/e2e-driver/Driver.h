#pragma once

// Drives the real Vornak.exe from another process, as a user would: finds its windows, reads
// what they show and sends the commands that a click or a key would. Runs under Wine in the same
// prefix and display as the program. Every wait has a time limit; nothing sleeps a fixed time.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace e2e {

using Window = std::uintptr_t;  // a window of any process; 0 for none

// Polls the condition until it holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

class Program {
public:
    // Starts the program with the given command-line arguments, in the given working folder.
    static Program Start(const std::string& exePath, const std::string& arguments = "",
                         const std::string& folder = "");
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) = delete;
    Program(const Program&) = delete;
    ~Program();  // ends the program if it still runs

    bool WaitForExit(int timeoutMs);
    bool Running() const;
    // Ends the program at once, in whatever it is doing, as the task manager does; true once it
    // has ended.
    bool Kill();
    unsigned long Id() const { return id_; }

private:
    Program(void* process, unsigned long id) : process_(process), id_(id) {}
    void* process_ = nullptr;
    unsigned long id_ = 0;
};

// A visible top-level window of the process with exactly this title (and class, when given).
Window FindTopWindow(unsigned long processId, const std::string& title, const std::string& className = "");
Window WaitForTopWindow(unsigned long processId, const std::string& title, int timeoutMs,
                        const std::string& className = "");

Window Child(Window parent, int controlId);
// The first child window of this class (at any depth); 0 when there is none.
Window ChildOfClass(Window parent, const std::string& className);
std::string Text(Window window);
bool IsEnabled(Window window);
bool IsVisible(Window window);
bool Exists(Window window);

void PostClose(Window window);
void PostCommand(Window window, int commandId);  // a menu item's command
// Presses a button as a user could: refused (false) when it is disabled.
bool PressButton(Window button);

// Sets the text of a control (an edit field, say), as typing it would.
void SetText(Window window, const std::string& text);

// The system's message boxes and common file dialogs ("#32770") of the process with this title.
Window FindDialog(unsigned long processId, const std::string& title);
Window WaitForDialog(unsigned long processId, const std::string& title, int timeoutMs);
// The text of a message box.
std::string MessageText(Window box);
// The standard icon a message box shows: "information", "critical", "warning", "question", "none",
// or "other".
std::string MessageIcon(Window box);
// Answers a message box or a file dialog with its OK (1) or Cancel (2) button.
void PressDialogButton(Window dialog, int buttonId);
// Types a path into a file dialog's name field and confirms it.
bool ChooseFile(Window dialog, const std::string& path);
// The same once a file dialog of the process with this title shows; false when none showed in time.
bool ChooseInDialog(unsigned long processId, const std::string& title, const std::string& path,
                    int timeoutMs);

int ListViewCount(Window list);
// The text of one cell of a list view (row and column from 0), in UTF-8 whatever the code pages
// of the two programs; read through a buffer in the list's own process.
std::string ListViewText(Window list, int row, int column);
// The next row after `after` (-1: from the top) with the state LVNI_FOCUSED or LVNI_SELECTED
// asks for; -1 when none.
int ListViewNext(Window list, int after, unsigned flags);
// The rows selected, in order.
std::vector<int> ListViewSelected(Window list);
// The control's own search (LVM_FINDITEMA, its record in the list's process): the row, or -1.
int ListViewFind(Window list, int start, unsigned flags, const std::string& text);
// Sets the state bits of the mask for one row (LVM_SETITEMSTATE, its record in the list's process).
bool ListViewSetState(Window list, int row, unsigned state, unsigned mask);
// The edit control of a label being edited; 0 when none.
Window ListViewEditControl(Window list);
bool IsChecked(Window checkBox);
// A file's attributes as Windows gives them (read-only 1, hidden 2, system 4); -1 when missing.
long FileAttributes(const std::string& path);
// The client area's size in pixels, and where a child stands in it.
struct Box {
    int left, top, right, bottom;
};
Box ClientBox(Window window);
Box ChildBox(Window parent, Window child);
// Where the label of a list's row stands on the screen.
Box ListViewLabelOnScreen(Window list, int row);

// Keys as a user presses them, to whatever window has the focus: brings the window to the front
// first, then Tab (count times) and space.
bool BringToFront(Window window);
// The control that has the keyboard focus in the window's thread (0 when none).
Window FocusedControl(Window topWindow);
void PressTab(int count);
void PressSpace();
// One key (a virtual-key code), with the modifier keys held down meanwhile (VK_SHIFT,
// VK_CONTROL), then a pause that lets the program take it before the next.
void PressKey(int virtualKey, std::initializer_list<int> held = {});
// The same without the pause, for a benchmark that times the answer.
void SendKey(int virtualKey, std::initializer_list<int> held = {});
// Types letters, digits, "." and "-" as their keys (letters in the case Caps Lock gives them).
void TypeKeys(const std::string& text);
// A click with the left button at a point on the screen.
void ClickAt(int x, int y);

// Every visible top-level window of this class, of any process.
std::vector<Window> TopWindowsOfClass(const std::string& className);

// Saves what the window shows on the screen as a 24-bit BMP file.
bool SaveScreenshot(Window window, const std::string& bmpPath);
// The same for the smallest rectangle that holds all the windows (a window and its open menu).
bool SaveScreenshot(const std::vector<Window>& windows, const std::string& bmpPath);
// How many pixels of the box (in the window's own coordinates, its frame included) the screen
// shows darker than mid grey: what tells a drawn mark, a check mark say, from the background.
int DarkPixels(Window window, Box box);

// The environment of the test run; programs started later inherit what is set here.
std::string Environment(const char* name);
void SetEnvironment(const char* name, const std::string& value);

// The account that runs the tests, and the system folder, as the program sees them.
std::string UserName();
std::string SystemFolder();
// The account's own local application data folder (%LOCALAPPDATA%), without a trailing backslash.
std::string LocalAppDataFolder();
// Clears read-only, hidden and system, so that a test can reset a file it changed.
bool MakeNormal(const std::string& path);
// The Unix path Wine gives a Windows path; "" when it gives none (not under Wine).
std::string UnixPath(const std::string& windowsPath);

}  // namespace e2e
