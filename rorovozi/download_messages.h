#pragma once
// The registered messages a download worker sends to its control, and the records they point to.
// Each record lives on the worker's stack and is valid only during the call.
#include <string>

#include "platform/base/win_types.h"
#include "rorovozi/download_request.h"

struct ProxyValidateParam {
    DownloadRequest request;
    std::string userName; // filled by the handler
    std::string password; // filled by the handler
};

struct DownloadCheckTimeParam {
    DownloadRequest request;
    std::string lastModified; // empty when the reply has none
};

struct DownloadProgressParam {
    DownloadRequest request;
    size_t soFar = 0;
    size_t total = 0;
};

struct DownloadFinishedParam {
    DownloadRequest request;
    const char* body = nullptr; // zero-terminated
    size_t length = 0;
};

// The numbers of the six messages, registered by name on every use.
UINT ProxyValidateMessage();
UINT CheckTimeMessage();
UINT StartDownloadMessage();
UINT ProgressMessage();
UINT DownFinishedMessage();
UINT DownloadErrorMessage();
