#include "common/config/web_request.h"

#include <memory>

#include "common/config/json_fields.h"
#include "common/config/log_masking.h"
#include "common/config/program_logs.h"
#include "common/config/text_codepage.h"
#include "common/config/web_exchange.h"
#include "common/config/web_text.h"
#include "platform/net/afxinet.h"

namespace {

constexpr const char* kHeaderBlock = "Content-Type:application/x-www-form-urlencoded\r\n"
                                     "User-Agent:Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR "
                                     "1.1.4322; .NET CLR 2.0.50727)";
constexpr const char* kLogSubject = "Login";
constexpr UINT kMaxErrorText = 200;

struct RequestFlags {
    DWORD connection;
    DWORD request;
};

RequestFlags flagsFor(int nMode, bool secure) {
    if (secure)
        return {INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RAW_DATA,
                INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                    INTERNET_FLAG_SECURE};
    if (nMode == kHttpPlain)
        return {INTERNET_FLAG_RAW_DATA,
                INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RAW_DATA};
    return {INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RAW_DATA,
            INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                INTERNET_FLAG_RAW_DATA};
}

// The address and the body are masked apart: a body's first field follows the address's last
// character directly, where no field separator would show where its name begins.
void logRequest(LPCTSTR lpszUrl, const CString& strBody) {
    WriteDailyLog(MaskForLog(CString(lpszUrl)) + MaskForLog(strBody), kLogSubject, TRUE);
}

} // namespace

int HttpRequest(LPCTSTR lpszUrl, const CString& strBody, CString& strReply, int bPost,
                const CString& strCredentials, int nMode, DWORD nLimitMs) {
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!lpszUrl || !AfxParseURL(lpszUrl, service, server, object, port) ||
        (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
        return 0;
    const bool secure =
        service == AFX_INET_SERVICE_HTTPS || (nMode != kHttpPlain && nMode != kHttpPlainReload);
    // Basic credentials are readable by anyone on the way: they travel only inside TLS.
    if (!strCredentials.IsEmpty() && !secure)
        return 0;
    const RequestFlags flags = flagsFor(nMode, secure);

    CInternetSession session(kWebAgentName, kWebRequestContext, PRE_CONFIG_INTERNET_ACCESS);
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kWebConnectTimeoutMs);
    session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, kWebConnectRetries);
    if (nLimitMs != 0)
        SetSessionLimits(session, nLimitMs);
    int result = 0;
    try {
        std::unique_ptr<CHttpConnection> connection(
            session.GetHttpConnection(server, flags.connection | (secure ? INTERNET_FLAG_SECURE : 0), port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(bPost ? HTTP_VERB_POST : HTTP_VERB_GET,
                                                                object, server, kWebRequestContext, nullptr,
                                                                nullptr, flags.request));
        CString headers(kHeaderBlock);
        if (!strCredentials.IsEmpty())
            headers += "\r\nAuthorization:Basic " + strCredentials;
        CString body(strBody);
        file->SendRequest(headers, body.IsEmpty() ? nullptr : body.GetBuffer(),
                          static_cast<DWORD>(body.GetLength()));
        DWORD status = 0;
        file->QueryInfoStatusCode(status);
        result = status == kWebStatusOk ? 1 : 0;
        ReadReplyLines(*file, strReply);
        logRequest(lpszUrl, strBody);
        CString logged(strReply);
        Utf8ToAnsi(logged);
        WriteDailyLog(MaskForLog(logged), kLogSubject, TRUE);
        file->Close();
        connection->Close();
    } catch (CInternetException* e) {
        char error[kMaxErrorText + 1] = {};
        e->GetErrorMessage(error, sizeof(error));
        e->Delete();
        logRequest(lpszUrl, strBody);
        WriteDailyLog(error, kLogSubject, TRUE);
        result = 0;
    }
    session.Close();
    return result;
}

int PostForContent(LPCTSTR lpszUrl, const CString& strBody, CString& strReply, CString& strContent) {
    CString reply;
    if (!HttpRequest(lpszUrl, strBody, reply, 1, CString(), kHttpPlainReload)) {
        strReply += reply;
        return 0;
    }
    // The reply's lines come joined, so the first line is all of it.
    strReply = reply;
    GetJsonString(strReply, "content", strContent);
    return 1;
}

int PostWithAuthorization(LPCTSTR lpszUrl, const CString& strBody, const CString& strCredentials,
                          LPCTSTR lpszMember, CString& strReply, CString& strResult, BOOL bUseCredentials) {
    CString reply;
    if (!HttpRequest(lpszUrl, strBody, reply, 1, bUseCredentials ? strCredentials : CString(),
                     kHttpPlainReload)) {
        strReply += reply;
        return 0;
    }
    // The reply's lines come joined, so the first line is all of it.
    strReply = reply;
    if (bUseCredentials)
        GetJsonString(strReply, lpszMember, strResult);
    return 1;
}
