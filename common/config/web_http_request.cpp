#include "common/config/web_http_request.h"

#include <algorithm>
#include <memory>

#include "common/config/web_exchange.h"
#include "common/config/web_text.h"
#include "platform/net/afxinet.h"

namespace {

constexpr const char* kFormHeaders = "Content-Type:application/x-www-form-urlencoded\r\n"
                                     "Cache-Control:no-cache\r\n"
                                     "User-Agent:Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR "
                                     "1.1.4322; .NET CLR 2.0.50727)\r\n";
// A server that accepts and then stays silent would otherwise hold the caller (often the main
// frame's worker) for good.
constexpr DWORD kWebExchangeLimitMs = 10000;

BOOL sendForm(const CString& strUrl, int verb, const CString& headers, CString body, CString* pReply,
              BOOL bSecure) {
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (pReply == nullptr || !AfxParseURL(strUrl, service, server, object, port) ||
        (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
        return FALSE;
    const bool secure = bSecure || service == AFX_INET_SERVICE_HTTPS;
    CInternetSession session(kWebAgentName, kWebRequestContext, PRE_CONFIG_INTERNET_ACCESS);
    SetSessionLimits(session, kWebExchangeLimitMs);
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kWebConnectTimeoutMs);
    session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, kWebConnectRetries);
    const DWORD connectionFlags =
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_BINARY;
    const DWORD requestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT |
                               INTERNET_FLAG_NO_CACHE_WRITE |
                               (secure ? INTERNET_FLAG_SECURE : INTERNET_FLAG_TRANSFER_BINARY);
    BOOL result = FALSE;
    try {
        std::unique_ptr<CHttpConnection> connection(
            session.GetHttpConnection(server, connectionFlags | (secure ? INTERNET_FLAG_SECURE : 0), port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(verb, object, server, kWebRequestContext,
                                                                nullptr, nullptr, requestFlags));
        CString headerBlock(headers);
        file->SendRequest(headerBlock, body.IsEmpty() ? nullptr : body.GetBuffer(),
                          static_cast<DWORD>(body.GetLength()));
        DWORD status = 0;
        file->QueryInfoStatusCode(status);
        result = status == kWebStatusOk ? TRUE : FALSE;
        ReadReplyLines(*file, *pReply);
        file->Close();
        connection->Close();
    } catch (CInternetException* e) {
        e->Delete();
        result = FALSE;
    }
    session.Close();
    return result;
}

bool holdsControlCharacterOf(const CString& text) {
    const char* begin = text.GetString();
    return std::any_of(begin, begin + text.GetLength(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

BOOL WebHttpRequest(CString strUrl, CString strBody, CString* pReply, BOOL bPost, BOOL bSecure) {
    return sendForm(strUrl, bPost ? HTTP_VERB_POST : HTTP_VERB_GET, kFormHeaders, strBody, pReply, bSecure);
}

BOOL WebHttpRequestWithSession(CString strUrl, CString strBody, CString strSessionId, CString* pReply,
                               BOOL bPost, BOOL bSecure) {
    if (holdsControlCharacterOf(strSessionId))
        return FALSE;
    const CString headers = "Cookie: PHPSESSID=" + strSessionId + "\r\n" + kFormHeaders;
    return sendForm(strUrl, bPost ? HTTP_VERB_POST : HTTP_VERB_GET, headers, strBody, pReply, bSecure);
}

BOOL WebHttpDelete(CString strUrl, CString* pReply, BOOL bSecure) {
    return sendForm(strUrl, HTTP_VERB_DELETE, kFormHeaders, CString(), pReply, bSecure);
}
