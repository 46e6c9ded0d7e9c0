#include "platform/net/afxinet.h"

#include "platform/base/last_error.h"
#include "platform/net/url_parts.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetFile, CStdioFile)
IMPLEMENT_DYNAMIC(CHttpFile, CInternetFile)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)
IMPLEMENT_DYNAMIC(CHttpConnection, CObject)

namespace {

constexpr size_t kReadPiece = 4096;

const char* ErrorText(DWORD error) {
    switch (error) {
    case ERROR_INTERNET_TIMEOUT:
        return "The operation timed out";
    case ERROR_INTERNET_INVALID_URL:
        return "The URL is invalid";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        return "The URL does not use a recognized protocol";
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
        return "The server name or address could not be resolved";
    case ERROR_INTERNET_CANNOT_CONNECT:
        return "A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED:
        return "The connection with the server was terminated abnormally";
    case ERROR_INTERNET_CONNECTION_RESET:
        return "The connection with the server was reset";
    case ERROR_INTERNET_INVALID_CA:
        return "The certificate authority is invalid or incorrect";
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
        return "The certificate's host name does not match the server";
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
        return "The certificate's date is invalid or has expired";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
        return "A secure channel could not be established";
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
        return "A secure page redirected to a page that is not secure";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
        return "The server returned an invalid or unrecognized response";
    case ERROR_HTTP_REDIRECT_FAILED:
        return "The redirection failed";
    case ERROR_HTTP_HEADER_NOT_FOUND:
        return "The requested header could not be located";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "The reply is too large";
    default:
        return nullptr;
    }
}

} // namespace

CInternetException::CInternetException(DWORD dwError) : m_dwError(dwError) {}

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    const char* text = ErrorText(m_dwError);
    CString message;
    if (text != nullptr) {
        message = text;
    } else {
        message.Format("Internet error %u", static_cast<unsigned>(m_dwError));
    }
    return CopyErrorMessage(message, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError) {
    auto* e = new CInternetException(dwError != 0 ? dwError : GetLastError());
    e->m_dwContext = dwContext;
    throw e;
}

BOOL AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                 INTERNET_PORT& nPort) {
    dwServiceType = AFX_INET_SERVICE_UNK;
    platform::UrlParts parts;
    if (pstrURL == nullptr || !platform::ParseUrl(pstrURL, &parts)) {
        return FALSE;
    }
    if (parts.scheme == "http") {
        dwServiceType = AFX_INET_SERVICE_HTTP;
    } else if (parts.scheme == "https") {
        dwServiceType = AFX_INET_SERVICE_HTTPS;
    } else if (parts.scheme == "ftp") {
        dwServiceType = AFX_INET_SERVICE_FTP;
    } else if (parts.scheme == "gopher") {
        dwServiceType = AFX_INET_SERVICE_GOPHER;
    } else if (parts.scheme == "file") {
        dwServiceType = AFX_INET_SERVICE_FILE;
    }
    strServer = parts.host;
    strObject = parts.object;
    nPort = static_cast<INTERNET_PORT>(parts.port);
    return TRUE;
}

CInternetFile::CInternetFile(HINTERNET hFile, DWORD_PTR dwContext) : m_hFile(hFile), m_dwContext(dwContext) {}

CInternetFile::~CInternetFile() {
    Abort();
}

int CInternetFile::NextByte() {
    if (m_next == m_buffer.size()) {
        m_buffer.resize(kReadPiece);
        DWORD n = 0;
        if (m_hFile == nullptr || !InternetReadFile(m_hFile, m_buffer.data(), kReadPiece, &n)) {
            m_buffer.clear();
            m_next = 0;
            AfxThrowInternetException(m_dwContext, m_hFile == nullptr ? ERROR_INVALID_HANDLE : 0);
        }
        m_buffer.resize(n);
        m_next = 0;
        if (n == 0) {
            return -1;
        }
    }
    ++m_position;
    return static_cast<unsigned char>(m_buffer[m_next++]);
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount) {
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    // What the line reader has buffered comes first.
    while (done < nCount && m_next < m_buffer.size()) {
        out[done++] = m_buffer[m_next++];
        ++m_position;
    }
    while (done < nCount) {
        DWORD n = 0;
        if (m_hFile == nullptr || !InternetReadFile(m_hFile, out + done, nCount - done, &n)) {
            AfxThrowInternetException(m_dwContext, m_hFile == nullptr ? ERROR_INVALID_HANDLE : 0);
        }
        if (n == 0) {
            break;
        }
        done += n;
        m_position += n;
    }
    return done;
}

BOOL CInternetFile::ReadString(CString& rString) {
    std::string line;
    int c = NextByte();
    if (c < 0) {
        rString.Empty();
        return FALSE;
    }
    while (c >= 0 && c != '\n') {
        line += static_cast<char>(c);
        c = NextByte();
    }
    rString = line;
    return TRUE;
}

LPTSTR CInternetFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (lpsz == nullptr || nMax == 0) {
        return nullptr;
    }
    UINT n = 0;
    while (n + 1 < nMax) {
        int c = NextByte();
        if (c < 0) {
            break;
        }
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    lpsz[n] = '\0';
    return n == 0 && nMax > 1 ? nullptr : lpsz;
}

void CInternetFile::Write(const void*, UINT) {
    AfxThrowInternetException(m_dwContext, ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
}

ULONGLONG CInternetFile::Seek(LONGLONG, UINT) {
    AfxThrowInternetException(m_dwContext, ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
}

ULONGLONG CInternetFile::GetLength() const {
    DWORD available = 0;
    if (m_hFile != nullptr) {
        InternetQueryDataAvailable(m_hFile, &available, 0, m_dwContext);
    }
    return (m_buffer.size() - m_next) + available;
}

void CInternetFile::Close() {
    if (m_hFile != nullptr) {
        InternetCloseHandle(m_hFile);
        m_hFile = nullptr;
    }
    m_buffer.clear();
    m_next = 0;
}

void CInternetFile::Abort() {
    Close();
}

BOOL CHttpFile::AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags, int dwHeadersLen) {
    return HttpAddRequestHeaders(m_hFile, pstrHeaders, static_cast<DWORD>(dwHeadersLen), dwFlags);
}

BOOL CHttpFile::AddRequestHeaders(CString& str, DWORD dwFlags) {
    return AddRequestHeaders(str.GetString(), dwFlags, str.GetLength());
}

BOOL CHttpFile::SendRequest(LPCTSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen) {
    if (!HttpSendRequest(m_hFile, pstrHeaders, dwHeadersLen, lpOptional, dwOptionalLen)) {
        AfxThrowInternetException(m_dwContext);
    }
    return TRUE;
}

BOOL CHttpFile::SendRequest(CString& strHeaders, LPVOID lpOptional, DWORD dwOptionalLen) {
    return SendRequest(strHeaders.GetString(), static_cast<DWORD>(strHeaders.GetLength()), lpOptional,
                       dwOptionalLen);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength,
                          LPDWORD lpdwIndex) const {
    return HttpQueryInfo(m_hFile, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex) const {
    DWORD size = 0;
    str.Empty();
    if (HttpQueryInfo(m_hFile, dwInfoLevel & ~HTTP_QUERY_FLAG_NUMBER, nullptr, &size, lpdwIndex) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return FALSE;
    }
    std::string text(size, '\0');
    if (!HttpQueryInfo(m_hFile, dwInfoLevel & ~HTTP_QUERY_FLAG_NUMBER, text.data(), &size, lpdwIndex)) {
        return FALSE;
    }
    text.resize(size);
    str = text;
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex) const {
    DWORD size = sizeof dwResult;
    return HttpQueryInfo(m_hFile, dwInfoLevel | HTTP_QUERY_FLAG_NUMBER, &dwResult, &size, lpdwIndex);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const {
    return QueryInfo(HTTP_QUERY_STATUS_CODE, dwStatusCode);
}

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                   LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(InternetOpen(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags)),
      m_dwContext(dwContext) {
    if (m_hSession == nullptr) {
        AfxThrowInternetException(dwContext);
    }
}

CInternetSession::~CInternetSession() {
    Close();
}

void CInternetSession::Close() {
    if (m_hSession != nullptr) {
        InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
    }
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD) {
    return InternetSetOption(m_hSession, dwOption, &dwValue, sizeof dwValue);
}

CStdioFile* CInternetSession::OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags,
                                      LPCTSTR pstrHeaders, DWORD dwHeadersLength) {
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(pstrURL, service, server, object, port)) {
        AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
    }
    if (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS) {
        AfxThrowInternetException(dwContext, ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    }
    HINTERNET file = InternetOpenUrl(m_hSession, pstrURL, pstrHeaders,
                                     pstrHeaders != nullptr && dwHeadersLength == 0 ? static_cast<DWORD>(-1)
                                                                                    : dwHeadersLength,
                                     dwFlags, dwContext);
    if (file == nullptr) {
        AfxThrowInternetException(dwContext);
    }
    return new CHttpFile(file, dwContext);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort,
                                                     LPCTSTR pstrUserName, LPCTSTR pstrPassword) {
    return GetHttpConnection(pstrServer, DWORD{0}, nPort, pstrUserName, pstrPassword);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, DWORD dwFlags, INTERNET_PORT nPort,
                                                     LPCTSTR pstrUserName, LPCTSTR pstrPassword) {
    if (nPort == INTERNET_INVALID_PORT_NUMBER) {
        nPort = (dwFlags & INTERNET_FLAG_SECURE) ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
    }
    HINTERNET connection = InternetConnect(m_hSession, pstrServer, nPort, pstrUserName, pstrPassword,
                                           INTERNET_SERVICE_HTTP, dwFlags, m_dwContext);
    if (connection == nullptr) {
        AfxThrowInternetException(m_dwContext);
    }
    return new CHttpConnection(connection, dwFlags, m_dwContext);
}

CHttpConnection::CHttpConnection(HINTERNET hConnection, DWORD dwFlags, DWORD_PTR dwContext)
    : m_hConnection(hConnection), m_dwFlags(dwFlags), m_dwContext(dwContext) {}

CHttpConnection::~CHttpConnection() {
    Close();
}

void CHttpConnection::Close() {
    if (m_hConnection != nullptr) {
        InternetCloseHandle(m_hConnection);
        m_hConnection = nullptr;
    }
}

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer,
                                        DWORD_PTR dwContext, LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion,
                                        DWORD dwFlags) {
    HINTERNET request =
        HttpOpenRequest(m_hConnection, pstrVerb, pstrObjectName, pstrVersion, pstrReferer, ppstrAcceptTypes,
                        dwFlags | (m_dwFlags & INTERNET_FLAG_SECURE), dwContext);
    if (request == nullptr) {
        AfxThrowInternetException(dwContext);
    }
    return new CHttpFile(request, dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer,
                                        DWORD_PTR dwContext, LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion,
                                        DWORD dwFlags) {
    static const char* const kVerbs[] = {"POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};
    if (nVerb < HTTP_VERB_POST || nVerb > HTTP_VERB_UNLINK) {
        AfxThrowInternetException(dwContext, ERROR_INVALID_PARAMETER);
    }
    return OpenRequest(kVerbs[nVerb], pstrObjectName, pstrReferer, dwContext, ppstrAcceptTypes, pstrVersion,
                       dwFlags);
}
