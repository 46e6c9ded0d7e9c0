#pragma once
// One download on a worker thread: a GET of one address, or a POST of a form to it, whose stages
// are reported to the control's window with the registered download messages, sent (never posted)
// and only while that window exists and the control has not asked its workers to stop.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"
#include "rorovozi/download_request.h"

// The largest body a reply may have; a longer one fails the download.
constexpr size_t kMaxDownloadBody = 1u << 20;

// What a worker is given; it owns and frees it. The worker sees nothing of the control but its
// window handle, so a control that is gone cannot be touched.
struct DownloadWorkerParam {
    HWND window = nullptr;
    DownloadRequest request;
    std::shared_ptr<std::atomic<bool>> stop;
};

DWORD WINAPI DownloadThreadProc(LPVOID param);

// A body as the program reads it: text that is valid UTF-8 and holds a byte above 0xE0 is turned
// into GBK; anything else is kept as it is.
std::string BodyAsProgramText(std::string body);
bool IsValidUtf8(std::string_view text);
