/*
 * Downloads a page over WinINet and blocks the calling thread meanwhile: it checks the address,
 * opens a session, requests the page and reads the body only after a status of 200. The output is
 * emptied first, so a refused address or status leaves no old text behind.
 */
#include "lmr/info/pages/web_page_fetch.h"

#include "lmr/settings/internet_handle.h"

#include "common/config/web_address.h"
#include "platform/net/wininet.h"

#include <algorithm>

namespace {
// A fetch gives up after these: a server that does not answer must not hang a page or a worker.
constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kWholeTimeoutMs = 30000;
} // namespace

bool FetchWebPageBody(const CString& address, std::string* body) {
    body->clear();
    if (!IsOpenableWebAddress(address))
        return false;
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return false;
    DWORD connect = kConnectTimeoutMs;
    DWORD whole = kWholeTimeoutMs;
    // Set on the session before the address is opened, because the request takes its timeouts from
    // there.
    InternetSetOption(session.handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof(connect));
    for (DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOption(session.handle, option, &whole, sizeof(whole));
    InternetHandle request{InternetOpenUrl(
        session.handle, address, nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_BINARY, 0)};
    if (request.handle == nullptr)
        return false;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr) ||
        status != 200)
        return false;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of 0 bytes marks the end. The last piece is trimmed to the space left, so
    // a longer page is cut at exactly 16777216 bytes.
    while (body->size() < kMostPageBytes && InternetReadFile(request.handle, buffer, sizeof(buffer), &read) &&
           read > 0)
        body->append(buffer, std::min<size_t>(read, kMostPageBytes - body->size()));
    return true;
}
