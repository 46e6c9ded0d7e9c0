#include "lmr/frame/url_file_download.h"

#include "lmr/settings/internet_handle.h"

#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <string>

bool DownloadUrlToFile(const CString& url, const CString& path, size_t maxBytes) {
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return false;
    InternetHandle request{InternetOpenUrl(session.handle, url, nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)};
    if (request.handle == nullptr)
        return false;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr) ||
        status != 200)
        return false;
    std::string body;
    char buffer[4096];
    DWORD read = 0;
    while (InternetReadFile(request.handle, buffer, sizeof buffer, &read) && read > 0) {
        body.append(buffer, read);
        if (body.size() > maxBytes)
            return false;
    }
    return !body.empty() && platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                                        [&](std::string& content) {
                                                            content = body;
                                                            return true;
                                                        });
}
