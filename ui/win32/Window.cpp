// The windows' base: the window procedure and the tie to each window's object.

#include "ui/win32/Window.h"

#include "ui/win32/Geometry.h"

// Ties each system window to a C++ object and routes its messages there. Create hands the object
// to CreateWindowExA, Procedure stores it in the window's user data at WM_NCCREATE, and later
// messages go to the virtual HandleMessage. handle_ is cleared at WM_NCDESTROY, so the destructor
// destroys only a window that still exists. The derived part is gone by then, so messages sent
// during that call reach the base HandleMessage.
Window::~Window() {
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
}

void Window::RegisterClassOnce(const char* className, HICON icon) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A name already registered returns here, so the icon of the first registration stays.
    if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &existing)) {
        return;
    }
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    // A class brush given as a system colour must be the colour's index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
}

bool Window::Create(const char* className, DWORD exStyle, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu) {
    CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menu,
                    GetModuleHandleA(nullptr), this);
    // Procedure has set handle_ during the call above; if WM_CREATE refuses the window,
    // WM_NCDESTROY has already cleared it again.
    return handle_ != nullptr;
}

bool Window::CreateCentredOnScreen(const char* className, DWORD exStyle, const char* title, DWORD style,
                                   int clientWidthTwips, int clientHeightTwips, int dpi) {
    RegisterClassOnce(className, nullptr);
    const RECT bounds =
        CentredOnScreen(OuterBounds(clientWidthTwips, clientHeightTwips, style, exStyle, false, dpi));
    return Create(className, exStyle, title, style, bounds.left, bounds.top, bounds.right - bounds.left,
                  bounds.bottom - bounds.top, nullptr, nullptr);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // stored yet.
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The last message a window gets: the tie is cut in both directions, and HandleMessage never
    // sees it.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // A failure no command caught (memory, in practice): the message is dropped and the
        // program goes on.
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
