#pragma once
// What the walk leaves out, and why: only what ends the program or leaves the machine. Everything
// else a user can reach is walked.
#include "platform/window/window_api.h"

#include <string>
#include <vector>

// Why the walk does not choose the command, or null when it may.
const char* WhyCommandAvoided(UINT id);

// The list the walk's notes begin with, one line each.
std::vector<std::string> AvoidedThings();

// Keeps the main window from being closed while it lives, as closing it ends the program: its close
// (the caption's button, the system menu, a WM_CLOSE from a command) and the exit command are taken
// before the window sees them, and noted.
class MainWindowGuard {
public:
    explicit MainWindowGuard(HWND main);
    ~MainWindowGuard();
    MainWindowGuard(const MainWindowGuard&) = delete;
    MainWindowGuard& operator=(const MainWindowGuard&) = delete;
    // What the guard took since the last call ("" when nothing), for the step's note.
    std::string TakeNote();

private:
    static LRESULT CALLBACK GuardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND main_;
    WNDPROC previous_ = nullptr;
    std::string note_;
};
