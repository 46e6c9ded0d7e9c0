#include "common/config/web_text.h"

#include "platform/net/afxinet.h"

#include <memory>

namespace {

constexpr DWORD kHttpOk = 200;

} // namespace

void SetSessionLimits(CInternetSession& session, DWORD limitMs) {
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, limitMs);
    session.SetOption(INTERNET_OPTION_SEND_TIMEOUT, limitMs);
    session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, limitMs);
}

CString HttpGetText(LPCSTR address, DWORD limitMs) {
    CString text;
    try {
        CInternetSession session("HttpClient");
        if (limitMs != 0)
            SetSessionLimits(session, limitMs);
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
