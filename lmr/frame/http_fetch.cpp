/*
 * Fetches a URL into memory and hands the result to the caller or, through a window message, to a
 * window. HttpFetch does one transfer and turns each kind of failure into a text; HttpDownload
 * adds the message; StartFileDownload runs that on a worker thread, with retries. The single
 * worker is shared by the start, running and wait functions, and is also registered as a state to
 * be brought to rest.
 */
#include "lmr/frame/http_fetch.h"

#include "lmr/frame/single_job_thread.h"
#include "lmr/frame/update/url_fetch.h"

#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

constexpr char kSchemeFailed[] = "strcmp protocol,HTTP failed\r\n";
constexpr char kNoNetwork[] = "请检查网络是否正常。";
constexpr char kTransferBroken[] = "数据传输断开，请重试！";
constexpr char kEmptyBody[] = "length error...\r\n";
constexpr auto kPauseAfterFailure = std::chrono::milliseconds(300);

// Copies as much as fits and always ends the text: a buffer of 20 takes at most 19 bytes. A null
// or zero-sized buffer is left alone, so ParseUrl's callers may leave out parts they don't need.
void CopyCut(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0)
        return;
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// The colon is included so that a port is scanned together with its host. The cast matters because
// isalnum is undefined for negative char values.
bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == ':';
}

// Holds its own copies of the texts, because the job runs on after the caller's pointers may have
// gone.
struct FileDownloadJob {
    std::string url;
    std::string target;
    std::string forFile;
    WPARAM wParam = 0;
    HWND window = nullptr;
    UINT message = 0;
};

SingleJobThread& Worker() {
    // Made at the first call, so it does not depend on the order in which global objects are
    // built.
    static SingleJobThread worker;
    return worker;
}

// Tries until one download succeeds or the tries are used up. Each attempt has a fresh result, and
// no error text is collected; when all fail, the window gets no message.
void RunDownload(const FileDownloadJob& job) {
    for (int attempt = 0; attempt < kFileDownloadTries; ++attempt) {
        HttpFetchResult result;
        if (HttpDownload(job.url.c_str(), job.target.c_str(), job.forFile.c_str(), job.wParam, job.window,
                         job.message, &result, nullptr) == 0)
            return;
        std::this_thread::sleep_for(kPauseAfterFailure);
    }
}

// Names the thread while the worker has one and gives an empty text otherwise; coming to rest
// means waiting for the job to end.
const platform::RestingState kFileDownloadState(
    "file download",
    [] { return Worker().HasThread() ? std::string("a file download thread") : std::string(); },
    [] { WaitForFileDownload(); });

} // namespace

void ParseUrl(const char* url, char* scheme, int schemeSize, char* host, int hostSize, char* path,
              int pathSize, int* port) {
    CopyCut({}, scheme, schemeSize);
    CopyCut({}, host, hostSize);
    CopyCut({}, path, pathSize);
    if (port != nullptr)
        *port = 80;
    const std::string given = url != nullptr ? url : "";
    std::string upper = given;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    size_t at = 0;
    std::string schemeText = "HTTP";
    if (const size_t colon = upper.find(':'); colon != std::string::npos) {
        schemeText = upper.substr(0, colon);
        at = colon + 1;
    }
    if (upper.compare(at, 2, "//") == 0)
        at += 2;
    size_t end = at;
    while (end < upper.size() && IsHostChar(upper[end]))
        ++end;
    std::string hostText = upper.substr(at, end - at);
    if (const size_t colon = hostText.find(':'); colon != std::string::npos) {
        if (port != nullptr) {
            // A number beyond any port names none.
            const long number = std::strtol(hostText.c_str() + colon + 1, nullptr, 10);
            *port = number >= 0 && number <= 65535 ? static_cast<int>(number) : 0;
        }
        // The port has been read, so the host is cut at its colon.
        hostText.resize(colon);
    }
    CopyCut(schemeText, scheme, schemeSize);
    CopyCut(hostText, host, hostSize);
    // The path comes from the URL as given, since its case can matter; upper-casing keeps the
    // length, so the same index fits both texts.
    CopyCut(given.substr(end), path, pathSize);
}

// Returns 0 with a filled body, or 1 with a text in error when the caller passed one. The result
// must not be null.
int HttpFetch(const char* url, HttpFetchResult* result, CString* error) {
    auto fail = [error](const char* text) {
        if (error != nullptr)
            *error = text;
        return 1;
    };
    char scheme[20];
    char host[128];
    char path[2048];
    int port = 80;
    // Only the scheme is used, to refuse other protocols before any connection is made; the fetch
    // gets the whole URL.
    ParseUrl(url, scheme, sizeof scheme, host, sizeof host, path, sizeof path, &port);
    if (std::strcmp(scheme, "HTTP") != 0 && std::strcmp(scheme, "HTTPS") != 0)
        return fail(kSchemeFailed);
    UrlFetchAnswer answer = FetchUrlBody(url, kFileDownloadMaxBytes);
    // Set before the status is looked at, so a failed fetch leaves its status line and an empty
    // body.
    result->head = answer.statusLine;
    result->body.clear();
    switch (answer.status) {
    case UrlFetchStatus::NoConnection:
        return fail(kNoNetwork);
    case UrlFetchStatus::NotOk:
    case UrlFetchStatus::TooLarge:
        return fail(kTransferBroken);
    case UrlFetchStatus::Done:
        break;
    }
    // A transfer that completes without any content still counts as a failure.
    if (answer.body.empty())
        return fail(kEmptyBody);
    result->body = std::move(answer.body);
    return 0;
}

int HttpDownload(const char* url, const char* target, const char* /*forFile*/, WPARAM wParam, HWND window,
                 UINT message, HttpFetchResult* result, CString* error) {
    // An empty URL or target counts as finished, not failed, so RunDownload does not retry it; the
    // result is left untouched.
    if (url == nullptr || *url == '\0' || target == nullptr || *target == '\0')
        return 0;
    *result = HttpFetchResult{};
    if (HttpFetch(url, result, error) != 0)
        return -1;
    // The window may have been destroyed during the transfer. SendMessage returns only after the
    // window has handled the message, so the result can live on the caller's stack, and a receiver
    // has to copy what it wants to keep.
    if (window != nullptr && ::IsWindow(window))
        ::SendMessage(window, message, wParam, reinterpret_cast<LPARAM>(result));
    return 0;
}

bool StartFileDownload(const char* url, const char* target, const char* forFile, WPARAM wParam, HWND window,
                       UINT message) {
    // Null texts become empty ones, since a std::string cannot be built from null; a job without a
    // URL or target then ends at its first attempt.
    FileDownloadJob job{url != nullptr ? url : "",
                        target != nullptr ? target : "",
                        forFile != nullptr ? forFile : "",
                        wParam,
                        window,
                        message};
    return Worker().Start([job = std::move(job)] { RunDownload(job); });
}

bool IsFileDownloadRunning() {
    return Worker().IsRunning();
}

void WaitForFileDownload() {
    Worker().Wait();
}
