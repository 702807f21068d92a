// The end-to-end driver: finding the program's windows, reading them and sending them clicks and
// keys.

#include "tools/e2e-driver/Driver.h"

#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <iterator>
#include <vector>

namespace e2e {
namespace {

// Window holds the handle's own value as an integer, so 0 turns into a null HWND and no lookup
// table is needed.
HWND H(Window window) { return reinterpret_cast<HWND>(window); }

// What MatchTopWindow looks for and what it found. The strings are borrowed by pointer, which
// holds because EnumWindows calls back before it returns.
struct FindArgs {
    DWORD processId;
    const std::string* title;
    const std::string* className;
    HWND found;
};

// Returning TRUE goes on to the next window and FALSE ends the enumeration, so the first match
// wins.
BOOL CALLBACK MatchTopWindow(HWND window, LPARAM context) {
    auto* args = reinterpret_cast<FindArgs*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != args->processId || !IsWindowVisible(window)) {
        return TRUE;
    }
    char text[512] = {};
    // For another process's window this reads the stored caption without sending a message, so a
    // busy program does not hold up the search.
    GetWindowTextA(window, text, sizeof text);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    // Title and class are compared exactly, case included; an empty class name accepts any class.
    if (*args->title == text && (args->className->empty() || *args->className == name)) {
        args->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a time-out of 0,
// and once more after the last sleep. With 50 ms and a quick condition the tests fall at about 0,
// 20, 40 and 60 ms, and the last one decides.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(20);
    }
}

Program Program::Start(const std::string& exePath, const std::string& arguments, const std::string& folder) {
    // The quotes keep a path with spaces together as the program's first argument: C:\a b\p.exe
    // with the argument -x gives "C:\a b\p.exe" -x.
    std::string commandLine = "\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments);
    // CreateProcessA takes the command line through a non-const pointer, so it gets a writable
    // copy with its own terminating null.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The null environment makes the new process inherit this one's, which is how SetEnvironment
    // reaches it. A null folder starts it in the driver's current folder.
    if (!CreateProcessA(exePath.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        // A failed start gives an empty Program: Id() is 0, and Running, WaitForExit and Kill
        // return false.
        return Program(nullptr, 0);
    }
    // Just the process handle is kept. While it is open, Windows does not give the process id to
    // another process, so searches by Id() cannot hit a stranger.
    CloseHandle(info.hThread);
    return Program(info.hProcess, info.dwProcessId);
}

// Emptying the source leaves one owner; otherwise its destructor would end the program and close
// the handle that the new object still uses.
Program::Program(Program&& other) noexcept : process_(other.process_), id_(other.id_) {
    other.process_ = nullptr;
    other.id_ = 0;
}

Program::~Program() {
    if (process_ != nullptr) {
        // Kill waits on the handle, so it has to come before CloseHandle.
        Kill();
        CloseHandle(process_);
    }
}

// TerminateProcess returns before the process is gone, hence the wait of up to five seconds. A
// program that has already ended gives true without being terminated again.
bool Program::Kill() {
    if (Running()) {
        TerminateProcess(process_, 1);
    }
    return WaitForExit(5000);
}

// The handle becomes signalled when the process ends, so a later call returns true at once. A
// time-out of -1 converts to INFINITE.
bool Program::WaitForExit(int timeoutMs) {
    return process_ != nullptr &&
           WaitForSingleObject(process_, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
}

bool Program::Running() const {
    // A wait of 0 ms just asks for the state: WAIT_TIMEOUT means that the process has not ended.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

Window FindTopWindow(unsigned long processId, const std::string& title, const std::string& className) {
    FindArgs args{processId, &title, &className, nullptr};
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&args));
    return reinterpret_cast<Window>(args.found);
}

Window WaitForTopWindow(unsigned long processId, const std::string& title, int timeoutMs,
                        const std::string& className) {
    Window found = 0;
    // The lambda stores each result in found, so the window that ended the wait is the one
    // returned; after a time-out found is still 0.
    WaitUntil([&] { return (found = FindTopWindow(processId, title, className)) != 0; }, timeoutMs);
    return found;
}

// GetDlgItem looks at direct children alone; ChildOfClass is the one that searches deeper.
Window Child(Window parent, int controlId) {
    return reinterpret_cast<Window>(GetDlgItem(H(parent), controlId));
}

namespace {
struct ChildSearch {
    const std::string* className;
    HWND found;
};
BOOL CALLBACK MatchChildClass(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    // Class names are compared without regard to case here, unlike in MatchTopWindow.
    if (lstrcmpiA(name, search->className->c_str()) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

Window ChildOfClass(Window parent, const std::string& className) {
    ChildSearch search{&className, nullptr};
    EnumChildWindows(H(parent), MatchChildClass, reinterpret_cast<LPARAM>(&search));
    return reinterpret_cast<Window>(search.found);
}

// WM_GETTEXT is sent because GetWindowText cannot read a control's text in another process. The
// call waits for the window to answer, and text beyond 4095 characters is cut off.
std::string Text(Window window) {
    char text[4096] = {};
    SendMessageA(H(window), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool IsEnabled(Window window) { return IsWindowEnabled(H(window)) != FALSE; }
bool IsVisible(Window window) { return IsWindowVisible(H(window)) != FALSE; }
bool Exists(Window window) { return IsWindow(H(window)) != FALSE; }

// Posted, so the call returns before the window has dealt with it; wait for the window to go, or
// for a question it asks, afterwards.
void PostClose(Window window) { PostMessageA(H(window), WM_CLOSE, 0, 0); }

void PostCommand(Window window, int commandId) {
    // A high word of 0 and an lParam of 0 are what a menu choice sends; a control's notification
    // would carry its handle in lParam.
    PostMessageA(H(window), WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

// Under Wine a BM_CLICK on a disabled button still clicks it, so the enabled state is checked
// here, as a user could not press a disabled button. Posted, so that a modal box the click opens
// does not block the driver.
bool PressButton(Window button) {
    if (!IsEnabled(button)) {
        return false;
    }
    PostMessageA(H(button), BM_CLICK, 0, 0);
    return true;
}

void SetText(Window window, const std::string& text) {
    // The system copies the string of WM_SETTEXT into the other process, so a plain local pointer
    // works here. The list view's messages get no such help and need RemoteBuffer.
    SendMessageA(H(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

Window FindDialog(unsigned long processId, const std::string& title) {
    return FindTopWindow(processId, title, "#32770");
}

Window WaitForDialog(unsigned long processId, const std::string& title, int timeoutMs) {
    return WaitForTopWindow(processId, title, timeoutMs, "#32770");
}

// The text of the box is looked up as its direct child with the control id 0xFFFF.
std::string MessageText(Window box) { return Text(Child(box, 0xFFFF)); }

namespace {
BOOL CALLBACK FindUnpainted(HWND window, LPARAM context) {
    // A null rectangle asks just whether anything waits to be painted, without changing it. Hidden
    // children are passed over, so they cannot hold up the wait.
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(context) = true;
        return FALSE;
    }
    return TRUE;
}

// True when neither the window nor any of its children waits to be painted.
bool Painted(HWND window) {
    // The window is tested by itself first, as EnumChildWindows reports its descendants but not
    // the window.
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!unpainted) {
        EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    }
    return !unpainted;
}

BOOL CALLBACK FindIconStatic(HWND window, LPARAM context) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // The type of a static control sits in the low bits of its style, next to unrelated flags, so
    // it is masked out first: 0x50000003 leaves 3, which is SS_ICON.
    if (lstrcmpiA(name, "Static") == 0 && (GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

// What the screen shows in a rectangle, copied into a bitmap of this process.
class ScreenCopy {
public:
    // The members are initialized in the order they are declared, and each handle needs the ones
    // before it. The bitmap is made for the screen DC, since a new memory DC holds a monochrome
    // bitmap and would give another one. The copy takes what is on the screen, including any
    // window lying in front.
    explicit ScreenCopy(const RECT& rect)
        : width_(rect.right - rect.left),
          height_(rect.bottom - rect.top),
          screen_(GetDC(nullptr)),
          dc_(CreateCompatibleDC(screen_)),
          bitmap_(CreateCompatibleBitmap(screen_, width_, height_)) {
        HGDIOBJ old = SelectObject(dc_, bitmap_);
        BitBlt(dc_, 0, 0, width_, height_, screen_, rect.left, rect.top, SRCCOPY);
        // The bitmap is taken out of the DC again because GetDIBits, used by PixelsOf, needs one
        // that is not selected.
        SelectObject(dc_, old);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    ~ScreenCopy() {
        // The bitmap must not be selected in dc_ at this point, so whoever selects it through Dc()
        // has to put the former one back first.
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }

private:
    int width_;
    int height_;
    HDC screen_;
    HDC dc_;
    HBITMAP bitmap_;
};

// The pixels of a bitmap of this DC, 32 bits each.
std::vector<DWORD> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for the rows from the top down, so pixel (x, y) is at y * width + x.
    // At 32 bits a row needs no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}
}  // namespace

// An icon handle means nothing in another process, so the icon is told by what it shows: the
// box's icon on the screen against each standard icon drawn on the same background.
std::string MessageIcon(Window box) {
    HWND iconStatic = nullptr;
    EnumChildWindows(H(box), FindIconStatic, reinterpret_cast<LPARAM>(&iconStatic));
    // A missing or hidden icon control and one without an icon all count as no icon.
    if (iconStatic == nullptr || !IsWindowVisible(iconStatic) ||
        SendMessageA(iconStatic, STM_GETICON, 0, 0) == 0) {
        return "none";
    }
    // The screen is copied after painting has settled; if that takes over five seconds, the
    // comparison goes on with what is there.
    WaitUntil([&] { return Painted(H(box)); }, 5000);
    RECT rect{};
    GetWindowRect(iconStatic, &rect);
    const ScreenCopy copy(rect);
    // These pixels are taken before the loop below draws over the same bitmap.
    const std::vector<DWORD> shown = PixelsOf(copy.Dc(), copy.Bitmap(), copy.Width(), copy.Height());
    const struct {
        LPCSTR id;
        const char* name;
    } standard[] = {{IDI_INFORMATION, "information"},
                    {IDI_ERROR, "critical"},
                    {IDI_WARNING, "warning"},
                    {IDI_QUESTION, "question"}};
    // GetPixel and the drawing below work on the bitmap selected in the DC, so it is selected
    // again.
    HGDIOBJ old = SelectObject(copy.Dc(), copy.Bitmap());
    // The top-left pixel stands for the box's background, which relies on the icon being
    // transparent in that corner.
    const COLORREF background = GetPixel(copy.Dc(), 0, 0);
    std::string found = "other";
    for (const auto& each : standard) {
        const RECT all{0, 0, copy.Width(), copy.Height()};
        HBRUSH brush = CreateSolidBrush(background);
        // Painting the whole area again removes the icon drawn in the round before, which would
        // otherwise show through the next one.
        FillRect(copy.Dc(), &all, brush);
        DeleteObject(brush);
        DrawIconEx(copy.Dc(), 0, 0, LoadIconA(nullptr, each.id), copy.Width(), copy.Height(), 0, nullptr,
                   DI_NORMAL);
        // Deselected for PixelsOf and selected again at the end of the round, so that the next
        // icon can be drawn.
        SelectObject(copy.Dc(), old);
        // Every pixel must be equal, so an icon drawn in another size or style ends as "other".
        if (PixelsOf(copy.Dc(), copy.Bitmap(), copy.Width(), copy.Height()) == shown) {
            found = each.name;
            break;
        }
        SelectObject(copy.Dc(), copy.Bitmap());
    }
    SelectObject(copy.Dc(), old);
    return found;
}

void PressDialogButton(Window dialog, int buttonId) {
    // Posted: the box closes while the driver goes on.
    PostMessageA(GetDlgItem(H(dialog), buttonId), BM_CLICK, 0, 0);
}

namespace {
struct EditSearch {
    HWND found = nullptr;
};
BOOL CALLBACK FindNameField(HWND window, LPARAM context) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // The name field: an Edit inside the combo box with id 1148 (or an Edit of that id itself).
    HWND parent = GetParent(window);
    // The id may sit on the edit itself, its parent or its grandparent. The last covers an
    // extended combo box, where the edit lies in a plain combo box inside the control that has the
    // id.
    const bool inNameCombo =
        GetDlgCtrlID(window) == 1148 || (parent != nullptr && GetDlgCtrlID(parent) == 1148) ||
        (parent != nullptr && GetParent(parent) != nullptr && GetDlgCtrlID(GetParent(parent)) == 1148);
    if (lstrcmpiA(name, "Edit") == 0 && inNameCombo) {
        reinterpret_cast<EditSearch*>(context)->found = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

bool ChooseFile(Window dialog, const std::string& path) {
    EditSearch search;
    EnumChildWindows(H(dialog), FindNameField, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return false;
    }
    // Sent, not posted, so the path is in the field before the OK click is queued. The true
    // returned below means that the click was posted, not that the dialog accepted the path.
    SendMessageA(search.found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PressDialogButton(reinterpret_cast<Window>(H(dialog)), IDOK);
    return true;
}

bool ChooseInDialog(unsigned long processId, const std::string& title, const std::string& path,
                    int timeoutMs) {
    const Window dialog = WaitForDialog(processId, title, timeoutMs);
    return dialog != 0 && ChooseFile(dialog, path);
}

int ListViewCount(Window list) {
    return static_cast<int>(SendMessageA(H(list), 0x1004 /* LVM_GETITEMCOUNT */, 0, 0));
}

namespace {
// Memory in the list's own process for a message's record, freed again when done.
class RemoteBuffer {
public:
    // List view messages carry pointers that the control follows in its own address space, so
    // their records must lie there. If opening the process or allocating fails, place_ stays null
    // and Write and Read return false.
    RemoteBuffer(HWND window, SIZE_T size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_ != nullptr) {
            place_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        }
    }
    ~RemoteBuffer() {
        if (place_ != nullptr) {
            // MEM_RELEASE requires a size of 0 and frees the whole allocation; the process handle
            // is needed for this and so is closed afterwards.
            VirtualFreeEx(process_, place_, 0, MEM_RELEASE);
        }
        if (process_ != nullptr) {
            CloseHandle(process_);
        }
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    char* Place() const { return place_; }
    // A range that would run past the allocation is refused before anything is copied.
    bool Write(SIZE_T offset, const void* bytes, SIZE_T size) const {
        return place_ != nullptr && offset + size <= size_ &&
               WriteProcessMemory(process_, place_ + offset, bytes, size, nullptr);
    }
    bool Read(SIZE_T offset, void* bytes, SIZE_T size) const {
        return place_ != nullptr && offset + size <= size_ &&
               ReadProcessMemory(process_, place_ + offset, bytes, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* place_ = nullptr;
    SIZE_T size_;
};
}  // namespace

std::string ListViewText(Window list, int row, int column) {
    constexpr int kUnits = 1024;
    // The item record and the text buffer after it, both in the list's process.
    RemoteBuffer remote(H(list), sizeof(LVITEMW) + kUnits * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    // This is an address in the list's process, just behind the record, and must not be followed
    // here. The record has this process's layout, so both programs need the same pointer size.
    item.pszText = reinterpret_cast<wchar_t*>(remote.Place() + sizeof item);
    item.cchTextMax = kUnits;
    if (!remote.Write(0, &item, sizeof item)) {
        return {};
    }
    // The W message returns UTF-16 whatever the code pages, and its result is the length in units
    // without the terminating null.
    const auto length = static_cast<int>(SendMessageW(H(list), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                                      reinterpret_cast<LPARAM>(remote.Place())));
    std::vector<wchar_t> units(kUnits, L'\0');
    // An empty cell and a failed read both give an empty string. Just the units that were reported
    // are copied back.
    if (length <= 0 ||
        !remote.Read(sizeof item, units.data(), static_cast<SIZE_T>(length) * sizeof(wchar_t))) {
        return {};
    }
    // The first call counts the bytes and the second fills them. As the length is passed, no null
    // is included: a single "é" is one unit and two bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, units.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, units.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

int ListViewNext(Window list, int after, unsigned flags) {
    return static_cast<int>(SendMessageA(H(list), LVM_GETNEXTITEM, static_cast<WPARAM>(after), flags));
}

std::vector<int> ListViewSelected(Window list) {
    std::vector<int> rows;
    // Each hit is the starting point of the next search, which excludes it. With rows 1 and 4
    // selected, row goes -1, 1, 4, -1 and the result is {1, 4}.
    for (int row = -1; (row = ListViewNext(list, row, LVNI_SELECTED)) != -1;) {
        rows.push_back(row);
    }
    return rows;
}

int ListViewFind(Window list, int start, unsigned flags, const std::string& text) {
    // Room for the record, the text and its terminating null, in that order; psz below points at
    // the text's place in the list's process.
    RemoteBuffer remote(H(list), sizeof(LVFINDINFOA) + text.size() + 1);
    LVFINDINFOA find{};
    find.flags = flags;
    find.psz = remote.Place() + sizeof find;
    if (!remote.Write(0, &find, sizeof find) || !remote.Write(sizeof find, text.c_str(), text.size() + 1)) {
        // -2 means that the search could not be set up, apart from the control's own -1 for no
        // match.
        return -2;
    }
    return static_cast<int>(SendMessageA(H(list), LVM_FINDITEMA, static_cast<WPARAM>(start),
                                         reinterpret_cast<LPARAM>(remote.Place())));
}

bool ListViewSetState(Window list, int row, unsigned state, unsigned mask) {
    RemoteBuffer remote(H(list), sizeof(LVITEMA));
    LVITEMA item{};
    // Bits outside the mask keep their value: a state of 0 with LVIS_SELECTED in the mask
    // deselects the row and leaves its focus alone. A row of -1 applies the change to all rows.
    item.state = state;
    item.stateMask = mask;
    return remote.Write(0, &item, sizeof item) &&
           SendMessageA(H(list), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(remote.Place())) != 0;
}

Window ListViewEditControl(Window list) {
    return static_cast<Window>(SendMessageA(H(list), LVM_GETEDITCONTROL, 0, 0));
}

Box ListViewLabelOnScreen(Window list, int row) {
    RemoteBuffer remote(H(list), sizeof(RECT));
    RECT rect{};
    // On the way in, left says which part of the row is wanted; the control then overwrites the
    // record with the rectangle.
    rect.left = LVIR_LABEL;
    if (!remote.Write(0, &rect, sizeof rect) ||
        SendMessageA(H(list), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote.Place())) == 0 ||
        !remote.Read(0, &rect, sizeof rect)) {
        return Box{0, 0, 0, 0};
    }
    // The control answers in its client coordinates. The null target means the screen, and the 2
    // converts both corners of the RECT as points.
    MapWindowPoints(H(list), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return Box{rect.left, rect.top, rect.right, rect.bottom};
}

// The third state of a three-state box counts as not checked.
bool IsChecked(Window checkBox) { return SendMessageA(H(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED; }

long FileAttributes(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Other attributes are masked out, so that the archive bit does not disturb a comparison:
    // read-only with archive, 0x21, gives 1, and hidden with system gives 6.
    return attributes == INVALID_FILE_ATTRIBUTES
               ? -1
               : static_cast<long>(attributes &
                                   (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

Box ClientBox(Window window) {
    RECT rect{};
    GetClientRect(H(window), &rect);
    return Box{rect.left, rect.top, rect.right, rect.bottom};
}

Box ChildBox(Window parent, Window child) {
    RECT rect{};
    GetWindowRect(H(child), &rect);
    // GetWindowRect answers in screen coordinates, so both corners are moved into the parent's
    // client area, where ClientBox measures.
    MapWindowPoints(nullptr, H(parent), reinterpret_cast<POINT*>(&rect), 2);
    return Box{rect.left, rect.top, rect.right, rect.bottom};
}

bool BringToFront(Window window) {
    SetForegroundWindow(H(window));
    // Windows may refuse or delay the change, so the result comes from looking at the foreground
    // window. Keys sent after a false would go to some other window.
    return WaitUntil([&] { return GetForegroundWindow() == H(window); }, 5000);
}

Window FocusedControl(Window topWindow) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(H(topWindow), nullptr);
    // GetFocus knows just the calling thread's focus, so the thread that owns the window is asked
    // instead.
    return GetGUIThreadInfo(thread, &info) ? reinterpret_cast<Window>(info.hwndFocus) : 0;
}

void PressKey(int virtualKey, std::initializer_list<int> held) {
    SendKey(virtualKey, held);
    Sleep(50);  // lets the program take the key before the next one (a pace, not a wait for a state)
}

// The whole stroke goes into one SendInput call, so no other input falls between its events. 'A'
// with {VK_CONTROL, VK_SHIFT} gives Control down, Shift down, A down, A up, Shift up, Control up.
void SendKey(int virtualKey, std::initializer_list<int> held) {
    std::vector<INPUT> inputs;
    const auto key = [&](int code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(code);
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (const int modifier : held) {
        key(modifier, false);
    }
    key(virtualKey, false);
    key(virtualKey, true);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) {
        key(*modifier, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressTab(int count) {
    for (int i = 0; i < count; ++i) {
        PressKey(VK_TAB);
    }
}

void PressSpace() { PressKey(VK_SPACE); }

void TypeKeys(const std::string& text) {
    for (const char c : text) {
        // The key code of a letter is its capital: 'a' is 0x61, the code of keypad 1, and becomes
        // 0x41, the A key.
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        // "." and "-" need their own codes, as their character values 0x2E and 0x2D are those of
        // Delete and Insert. Digits are their own key codes.
        PressKey(c == '.' ? VK_OEM_PERIOD : c == '-' ? VK_OEM_MINUS : upper);
    }
}

void ClickAt(int x, int y) {
    // The button events carry no position and act where the cursor is, so it is moved first.
    SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1] = input[0];
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(50);  // a pace, as for keys
}

namespace {
struct ClassSearch {
    const std::string* className;
    std::vector<Window> found;
};
BOOL CALLBACK CollectOfClass(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ClassSearch*>(context);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (*search->className == name && IsWindowVisible(window)) {
        search->found.push_back(reinterpret_cast<Window>(window));
    }
    // The enumeration goes on after a match, as all the windows are wanted.
    return TRUE;
}
}  // namespace

std::vector<Window> TopWindowsOfClass(const std::string& className) {
    ClassSearch search{&className, {}};
    EnumWindows(CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SaveScreenshot(Window window, const std::string& bmpPath) {
    return SaveScreenshot(std::vector<Window>{window}, bmpPath);
}

bool SaveScreenshot(const std::vector<Window>& windows, const std::string& bmpPath) {
    RECT rect{};
    for (const Window window : windows) {
        WaitUntil([&] { return Painted(H(window)); }, 5000);
        RECT each{};
        if (!GetWindowRect(H(window), &each)) {
            return false;
        }
        // The union with an empty rectangle is the other one, so the first window sets the start.
        // {10, 10, 110, 60} and {50, 60, 200, 90} give {10, 10, 200, 90}.
        UnionRect(&rect, &rect, &each);
    }
    const ScreenCopy copy(rect);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = copy.Width();
    // A positive height stores the rows from the bottom up, the usual order in a BMP file.
    header.biHeight = copy.Height();
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows of a BMP are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3)
    // & ~3 is 16.
    const int stride = (copy.Width() * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * copy.Height());
    GetDIBits(copy.Dc(), copy.Bitmap(), 0, copy.Height(), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);

    BITMAPFILEHEADER file{};
    // Written low byte first, this is the "BM" that every BMP file starts with. At 24 bits no
    // colour table follows, so the pixels begin at 14 + 40 = 54.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(bmpPath.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    return std::fclose(out) == 0;
}

int DarkPixels(Window window, Box box) {
    WaitUntil([&] { return Painted(H(window)); }, 5000);
    RECT rect{};
    GetWindowRect(H(window), &rect);
    const ScreenCopy copy(
        RECT{rect.left + box.left, rect.top + box.top, rect.left + box.right, rect.top + box.bottom});
    int dark = 0;
    for (const DWORD pixel : PixelsOf(copy.Dc(), copy.Bitmap(), copy.Width(), copy.Height())) {
        const int red = static_cast<int>((pixel >> 16) & 0xFF);
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        // The sum is compared with 384, so the average of the three colours counts: (200, 100, 50)
        // adds up to 350 and is dark, while (128, 128, 128) is not.
        dark += red + green + blue < 3 * 128 ? 1 : 0;
    }
    return dark;
}

std::string Environment(const char* name) {
    const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string value(size, '\0');
    // The first call counts the terminating null and the second does not, so the resize drops it:
    // for "abc" they return 4 and 3. A variable set to nothing reads the same as one that is not
    // set.
    value.resize(GetEnvironmentVariableA(name, value.data(), size));
    return value;
}

void SetEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
}

std::string UserName() {
    char name[256] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string();
}

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // When the buffer is too small the result is the size needed, which must not be used as a
    // length; it gives an empty string, as a failure does.
    return std::string(folder, length < MAX_PATH ? length : 0);
}

std::string LocalAppDataFolder() {
    char folder[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))
               ? std::string(folder)
               : std::string();
}

bool MakeNormal(const std::string& path) {
    // FILE_ATTRIBUTE_NORMAL is valid when used alone and replaces the whole set, so the archive
    // bit goes too.
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
}

// Wine's own export of kernel32; the name it returns lives on the process heap.
std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // Windows itself does not have this export, so there the lookup gives null and the path is
    // empty.
    if (toUnix == nullptr) {
        return {};
    }
    // The length of -1 makes the count include the terminating null, which toUnix needs to find
    // the end.
    const int units = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), units);
    char* unix = toUnix(wide.data());
    if (unix == nullptr) {
        return {};
    }
    std::string path(unix);
    // The name has been copied into path by now, so the buffer can go back to the heap it came
    // from.
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

}  // namespace e2e
