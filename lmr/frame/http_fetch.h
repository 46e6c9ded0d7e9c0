#pragma once
// The fetch of one file that an embedded page asks for (a formula package): a background thread
// fetches it into memory, retrying a few times, and sends the result to a window with a registered
// message; one such download runs at a time and a second request meanwhile is dropped.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <string>

// The parts of an address: the scheme in capitals ("HTTP" when it names none), the host in capitals,
// the port (80 unless the host names one) and the path in its own case. Each part is cut to its
// buffer's size less one.
void ParseUrl(const char* url, char* scheme, int schemeSize, char* host, int hostSize, char* path,
              int pathSize, int* port);

struct HttpFetchResult {
    // The answer's status line; empty when nothing answered.
    std::string head;
    std::string body;
    int index = 0;
    int BodyLength() const { return static_cast<int>(body.size()); }
};

// Fetches the address (http, or https where the server offers it); 0 with a body, 1 with the
// reason in *error (when given) otherwise. A body beyond the download cap fails.
int HttpFetch(const char* url, HttpFetchResult* result, CString* error);

// Fetches the address and, when window is a live window, sends it message with (wParam, result) and
// waits for it to be handled; -1 when the fetch failed, 0 otherwise (also without address or target).
int HttpDownload(const char* url, const char* target, const char* forFile, WPARAM wParam, HWND window,
                 UINT message, HttpFetchResult* result, CString* error);

// Starts the background download; false when one is still running (the request is dropped).
bool StartFileDownload(const char* url, const char* target, const char* forFile, WPARAM wParam, HWND window,
                       UINT message);
bool IsFileDownloadRunning();
// Waits for the running download's end, serving this thread's messages meanwhile.
void WaitForFileDownload();

// The largest file the background download takes, and the tries it makes.
inline constexpr size_t kFileDownloadMaxBytes = 16u << 20;
inline constexpr int kFileDownloadTries = 10;
