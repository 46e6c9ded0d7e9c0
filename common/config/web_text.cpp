#include "common/config/web_text.h"

#include "platform/net/afxinet.h"

#include <memory>

namespace {

constexpr DWORD kHttpOk = 200;

} // namespace

CString HttpGetText(LPCSTR address) {
    CString text;
    try {
        CInternetSession session("HttpClient");
        std::unique_ptr<CStdioFile> page(session.OpenURL(
            address, 1, INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE | INTERNET_FLAG_TRANSFER_ASCII));
        DWORD status = 0;
        if (auto* http = dynamic_cast<CHttpFile*>(page.get());
            http == nullptr || !http->QueryInfoStatusCode(status) || status != kHttpOk)
            return CString();
        CString line;
        while (page && page->ReadString(line))
            text += line;
    } catch (CInternetException* error) {
        error->Delete();
        return CString();
    }
    return text;
}
