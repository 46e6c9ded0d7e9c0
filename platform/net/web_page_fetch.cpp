// The headless web view fetches its http and https pages with the program's own HTTP functions, so
// they see the same proxy and the same trusted authorities as every other request of the program.
#include "platform/net/wininet.h"
#include "platform/window/web_view.h"

#include <memory>

namespace {
struct HandleCloser {
    void operator()(void* handle) const { InternetCloseHandle(static_cast<HINTERNET>(handle)); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::optional<std::string> FetchPage(const std::string& url, const std::string& cookieHeader) {
    Handle session(InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session)
        return std::nullopt;
    const std::string headers = cookieHeader.empty() ? std::string() : "Cookie: " + cookieHeader + "\r\n";
    Handle file(InternetOpenUrl(static_cast<HINTERNET>(session.get()), url.c_str(),
                                headers.empty() ? nullptr : headers.c_str(), static_cast<DWORD>(-1),
                                INTERNET_FLAG_RELOAD, 0));
    if (!file)
        return std::nullopt;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfo(static_cast<HINTERNET>(file.get()), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                       &status, &size, nullptr) ||
        status >= 400)
        return std::nullopt;
    std::string body;
    char buffer[8192];
    DWORD read = 0;
    while (InternetReadFile(static_cast<HINTERNET>(file.get()), buffer, sizeof(buffer), &read) && read > 0)
        body.append(buffer, read);
    return body;
}

const bool g_registered = platform::RegisterWebPageFetcher(FetchPage);
} // namespace
