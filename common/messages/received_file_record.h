#pragma once
// A file the server delivered, as the local store hands it to the main window with
// "ZOV_GET_ZOVMAIN" sub-code 113. It lives in memory only and is valid during that call.
#include "platform/base/win_types.h"

struct ReceivedFileRecord {
    // The file's name as the server gave it; only its name and extension count.
    const char* path = nullptr;
    LONG length = 0;
    const BYTE* data = nullptr;
};
