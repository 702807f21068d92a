#pragma once

// The message loop of the program and the yield hook behind YieldToUi. Keyboard navigation
// (Tab, space on the focused control) works in every window registered here.

#include <windows.h>

namespace message_pump {

// Installs the hook, paced by ui/YieldThrottle: most yields cost a count, some a clock read, and
// the waiting messages run only when about 10 ms have passed since the last time.
void InstallYieldHook();

void AddDialogWindow(HWND window);
void RemoveDialogWindow(HWND window);

// Runs one message: dialog navigation for the registered windows, the usual dispatch otherwise.
void Dispatch(MSG& message);

// Runs the waiting messages now. A quit request met here is put back for the main loop.
void PumpWaiting();

// The loop of a modal window, until done is set (by a message it runs) or the program ends; a quit
// request is put back for the main loop.
void RunUntil(const bool& done);

// The main loop, until the program ends; returns its exit code.
int Run();

}  // namespace message_pump
