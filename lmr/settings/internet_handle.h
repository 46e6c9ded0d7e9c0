#pragma once
// An Internet handle closed when it goes.
#include "platform/net/wininet.h"

struct InternetHandle {
    HINTERNET handle;
    ~InternetHandle() {
        if (handle != nullptr)
            InternetCloseHandle(handle);
    }
};
