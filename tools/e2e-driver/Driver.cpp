#include "tools/e2e-driver/Driver.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace e2e {
namespace {

HWND H(Window window) { return reinterpret_cast<HWND>(window); }

struct FindArgs {
    DWORD processId;
    const std::string* title;
    const std::string* className;
    HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND window, LPARAM context) {
    auto* args = reinterpret_cast<FindArgs*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != args->processId || !IsWindowVisible(window)) {
        return TRUE;
    }
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (*args->title == text && (args->className->empty() || *args->className == name)) {
        args->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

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
    std::string commandLine = "\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments);
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exePath.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        return Program(nullptr, 0);
    }
    CloseHandle(info.hThread);
    return Program(info.hProcess, info.dwProcessId);
}

Program::Program(Program&& other) noexcept : process_(other.process_), id_(other.id_) {
    other.process_ = nullptr;
    other.id_ = 0;
}

Program::~Program() {
    if (process_ != nullptr) {
        if (Running()) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
}

bool Program::WaitForExit(int timeoutMs) {
    return process_ != nullptr && WaitForSingleObject(process_, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
}

bool Program::Running() const { return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

Window FindTopWindow(unsigned long processId, const std::string& title, const std::string& className) {
    FindArgs args{processId, &title, &className, nullptr};
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&args));
    return reinterpret_cast<Window>(args.found);
}

Window WaitForTopWindow(unsigned long processId, const std::string& title, int timeoutMs,
                        const std::string& className) {
    Window found = 0;
    WaitUntil([&] { return (found = FindTopWindow(processId, title, className)) != 0; }, timeoutMs);
    return found;
}

Window Child(Window parent, int controlId) { return reinterpret_cast<Window>(GetDlgItem(H(parent), controlId)); }

std::string Text(Window window) {
    char text[4096] = {};
    SendMessageA(H(window), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool IsEnabled(Window window) { return IsWindowEnabled(H(window)) != FALSE; }
bool IsVisible(Window window) { return IsWindowVisible(H(window)) != FALSE; }
bool Exists(Window window) { return IsWindow(H(window)) != FALSE; }

void PostClose(Window window) { PostMessageA(H(window), WM_CLOSE, 0, 0); }

void PostCommand(Window window, int commandId) {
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

bool SaveScreenshot(Window window, const std::string& bmpPath) {
    RECT rect{};
    if (!GetWindowRect(H(window), &rect)) {
        return false;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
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

std::string Environment(const char* name) {
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace e2e
