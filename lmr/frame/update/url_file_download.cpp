#include "lmr/frame/update/url_file_download.h"

#include "lmr/frame/update/url_fetch.h"

#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

bool DownloadUrlToFile(const CString& url, const CString& path, size_t maxBytes) {
    UrlFetchAnswer answer = FetchUrlBody(url, maxBytes);
    return answer.status == UrlFetchStatus::Done && !answer.body.empty() &&
           platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                       [&](std::string& content) {
                                           content = answer.body;
                                           return true;
                                       });
}
