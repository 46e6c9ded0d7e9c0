#pragma once
// The start of the block update worker, which turns the received "sysblock" definition and data
// files into the program's block files. The store's own worker runs unless another is installed.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <atomic>

struct BlockUpdateStart {
    CString definitionFile;
    CString dataFile;
    CString blockFolder;
    // Set to 1 by the worker once it has copied the texts.
    std::atomic<int> started{0};
    // Told when the worker is done; may be null.
    HWND window = nullptr;
    UINT message = 0;
};

// Runs on a thread of its own; the record stays valid while it runs.
using BlockUpdateWorker = int (*)(BlockUpdateStart* start);

// Installs the worker (null brings back the store's own).
void SetBlockUpdateWorker(BlockUpdateWorker worker);
