#pragma once
// The installation of outside data: bar files from folders, archives and other vendors' files go
// into the local day-bar files, financial statements into the history folder, and the store's own
// bars out into one merged file. Runs on a worker thread; progress and the log go to a window.
#include "common/store/data_merger.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Request flags: install a source (with kInstallFinanceFlag: a financial-statement file), merge
// the store into one file, or do nothing.
constexpr WORD kInstallSourceFlag = 0x0008;
constexpr WORD kInstallFinanceFlag = 0x8000;
constexpr WORD kInstallMergeFlag = 0x0800;
constexpr WORD kInstallNothingFlag = 0x0400;
// The format an installation's source was chosen in: this system's own files, or the other
// vendor's folder.
constexpr WORD kInstallOwnFormatFlag = 0x0020;
constexpr WORD kInstallOtherFormatFlag = 0x0040;

struct DataInstallRequest {
    WORD flags = 0;
    // The progress window; the first request with one sets the process-wide window.
    HWND window = nullptr;
    CString sourcePath;
    // What a merge request asks of the data merger.
    MergeRequest merge;
};

void InstallDataFiles(DataInstallRequest* request);
