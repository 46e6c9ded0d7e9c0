#pragma once
// The entry a library that drives the program from inside has (the tour's, the walk's): one driver
// a process, made when the program calls the library's start function, which then looks at the
// program's start on a timer of the program's own loop until it takes over.
#include "platform/window/message_api.h"

#include <memory>
#include <string>

template <typename Driver> class DriverEntry {
public:
    // Makes the process's driver from the folder's settings and starts it; a second call, or one
    // without a folder, does nothing.
    template <typename ReadSettings> static void Start(const char* folder, ReadSettings readSettings) {
        if (driver_ != nullptr || folder == nullptr)
            return;
        driver_ = std::make_unique<Driver>(readSettings(folder));
        driver_->Start();
    }
    // The driver's StartRound runs once, millis later, from the program's loop.
    static void LookAgainIn(UINT millis) { SetTimer(nullptr, 0, millis, &Poll); }

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        driver_->StartRound();
    }

    static inline std::unique_ptr<Driver> driver_;
};

// Ends the drive: the progress file names how, and the process ends by itself with the status, as
// the program's shutdown does.
[[noreturn]] void EndDrive(const std::string& progressPath, const char* how, int status);
