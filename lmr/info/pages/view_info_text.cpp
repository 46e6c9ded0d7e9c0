// The information page's plain texts: what it shows outside the browser, and the texts fetched from
// an address.
#include "lmr/info/pages/view_info.h"

#include "lmr/settings/internet_handle.h"

#include "common/config/web_address.h"
#include "platform/net/wininet.h"

namespace {
// A fetch gives up after these: a server that does not answer leaves "暂无", not a hung page.
constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kWholeTimeoutMs = 30000;
constexpr const char* kNothingFetched = "\n\n暂无";
// A company text is a few pages; more than this is no text of ours.
constexpr size_t kMostBody = 16u << 20;

// The body of the address line by line, each line ended with CR; "暂无" when the fetch fails.
CString FetchAddressText(const CString& address) {
    if (!IsOpenableWebAddress(address))
        return kNothingFetched;
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return kNothingFetched;
    DWORD connect = kConnectTimeoutMs;
    DWORD whole = kWholeTimeoutMs;
    InternetSetOption(session.handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof(connect));
    for (DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOption(session.handle, option, &whole, sizeof(whole));
    InternetHandle request{InternetOpenUrl(
        session.handle, address, nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_BINARY, 0)};
    if (request.handle == nullptr)
        return kNothingFetched;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr) ||
        status != 200)
        return kNothingFetched;
    std::string body;
    char buffer[4096];
    DWORD read = 0;
    while (body.size() < kMostBody && InternetReadFile(request.handle, buffer, sizeof(buffer), &read) &&
           read > 0)
        body.append(buffer, read);
    CString text;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += CString(line.c_str()) + "\r";
        start = end + 1;
    }
    return text;
}
} // namespace

void CViewInfo::ShowPlainText(const CString& text) {
    m_plainText = text;
}

CString CViewInfo::PlainText() const {
    return m_plainText;
}

void CViewInfo::PlaceTextView() {}

bool CViewInfo::HasTextView() const {
    return false;
}

void CViewInfo::TellTextViewTitle() {}

void CViewInfo::ShowAddressText(const CString& address) {
    if (address.IsEmpty())
        return;
    const CString text = FetchAddressText(address);
    if (!text.IsEmpty())
        ShowPlainText(text);
}
