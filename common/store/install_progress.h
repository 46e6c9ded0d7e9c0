#pragma once
// The window that follows the installation of outside data, and the progress and log messages it
// is sent. The window answers the start message with the address of its continue flag, which both
// threads read and write atomically.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <atomic>

enum InstallProgressState {
    kInstallStart = 0,
    kInstallFinished = 2,
    kInstallWorking = 5,
    kInstallRunFailed = 7,
    kInstallSourceFailed = 8,
};

using InstallContinueFlag = std::atomic<LONG>;

// The process-wide progress window (null when none).
HWND GetInstallWindow();
void SetInstallWindow(HWND window);

// Sends the window a progress record of kind 2 (nothing without a window); the window's answer.
LRESULT SendInstallProgress(HWND window, LONG state, LONG value, LONG current, const CString& text);
// As SendInstallProgress, with a message of the caller's choice.
LRESULT SendProgressRecord(HWND window, UINT message, LONG state, LONG value, LONG current,
                           const CString& text);
// Sends the start record and returns the continue flag the window answers with (null when none).
InstallContinueFlag* StartInstallProgress(HWND window, const CString& text);
// False once the window has cleared the flag; a run without a flag goes on.
bool InstallMayGoOn(const InstallContinueFlag* flag);
// Sends the log text with code 0.
void SendInstallLog(HWND window, const CString& text);
