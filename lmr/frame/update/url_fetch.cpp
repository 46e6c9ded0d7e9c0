#include "lmr/frame/update/url_fetch.h"

#include "lmr/settings/internet_handle.h"

UrlFetchAnswer FetchUrlBody(const CString& url, size_t maxBytes) {
    UrlFetchAnswer answer;
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return answer;
    InternetHandle request{InternetOpenUrl(session.handle, url, nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)};
    if (request.handle == nullptr)
        return answer;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr))
        return answer;
    char reason[256] = {};
    DWORD reasonSize = sizeof reason - 1;
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_TEXT, reason, &reasonSize, nullptr))
        reason[0] = '\0';
    answer.statusLine = "HTTP/1.1 " + std::to_string(status) + " " + reason;
    answer.status = UrlFetchStatus::NotOk;
    if (status != 200)
        return answer;
    char buffer[4096];
    DWORD read = 0;
    while (InternetReadFile(request.handle, buffer, sizeof buffer, &read) && read > 0) {
        answer.body.append(buffer, read);
        if (answer.body.size() > maxBytes) {
            answer.body.clear();
            answer.status = UrlFetchStatus::TooLarge;
            return answer;
        }
    }
    answer.status = UrlFetchStatus::Done;
    return answer;
}
