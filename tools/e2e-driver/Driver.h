#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Drives the real Vornak.exe from another process, as a user would: finds its windows, reads
// what they show and sends the commands that a click or a key would. Runs under Wine in the same
// prefix and display as the program. Every wait has a time limit; nothing sleeps a fixed time.
namespace e2e {

using Window = std::uintptr_t;  // a window of any process; 0 for none

// Polls the condition until it holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

class Program {
public:
    // Starts the program with the given command-line arguments, in the given working folder.
    static Program Start(const std::string& exePath, const std::string& arguments = "", const std::string& folder = "");
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) = delete;
    Program(const Program&) = delete;
    ~Program();  // ends the program if it still runs

    bool WaitForExit(int timeoutMs);
    bool Running() const;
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
std::string Text(Window window);
bool IsEnabled(Window window);
bool IsVisible(Window window);
bool Exists(Window window);

void PostClose(Window window);
void PostCommand(Window window, int commandId);  // a menu item's command
// Presses a button as a user could: refused (false) when it is disabled.
bool PressButton(Window button);

// Saves what the window shows on the screen as a 24-bit BMP file.
bool SaveScreenshot(Window window, const std::string& bmpPath);

// The environment of the test run.
std::string Environment(const char* name);

}  // namespace e2e
