#pragma once
// The class library's Internet classes over the Windows Internet functions: a session, its HTTP
// connections and their request files, read like a CStdioFile. Failures raise CInternetException
// (thrown as a pointer, released with Delete()).
#include "platform/base/cstring.h"
#include "platform/base/exception.h"
#include "platform/base/stdio_file.h"
#include "platform/net/wininet.h"

#include <string>

#define PRE_CONFIG_INTERNET_ACCESS INTERNET_OPEN_TYPE_PRECONFIG
#define LOCAL_INTERNET_ACCESS INTERNET_OPEN_TYPE_DIRECT
#define CERN_PROXY_INTERNET_ACCESS INTERNET_OPEN_TYPE_PROXY

#define AFX_INET_SERVICE_FTP INTERNET_SERVICE_FTP
#define AFX_INET_SERVICE_HTTP INTERNET_SERVICE_HTTP
#define AFX_INET_SERVICE_GOPHER INTERNET_SERVICE_GOPHER
#define AFX_INET_SERVICE_UNK 0x1000
#define AFX_INET_SERVICE_FILE (AFX_INET_SERVICE_UNK + 1)
#define AFX_INET_SERVICE_HTTPS (AFX_INET_SERVICE_UNK + 13)

class CInternetException : public CException {
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    DWORD m_dwError;
    DWORD_PTR m_dwContext = 0;
};

// dwError 0 takes the calling thread's last error.
[[noreturn]] void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

// Splits "scheme://server[:port]/object"; FALSE (service AFX_INET_SERVICE_UNK) for other text.
BOOL AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                 INTERNET_PORT& nPort);

class CHttpConnection;

// A file read from the network. Reads come from the reply as it was received; writing and seeking
// are not possible.
class CInternetFile : public CStdioFile {
    DECLARE_DYNAMIC(CInternetFile)
public:
    ~CInternetFile() override;
    operator HINTERNET() const { return m_hFile; }

    UINT Read(void* lpBuf, UINT nCount) override;
    // The next line without its '\n' (a '\r' before it stays); FALSE at the end when nothing was read.
    BOOL ReadString(CString& rString) override;
    // Up to nMax - 1 bytes, stopping after a '\n', which is kept; null at the end.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    // Bytes that can still be read.
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override { return m_position; }
    void Close() override;
    void Abort() override;

protected:
    CInternetFile(HINTERNET hFile, DWORD_PTR dwContext);
    // Next byte, or -1 at the end of the reply.
    int NextByte();

    HINTERNET m_hFile;
    DWORD_PTR m_dwContext;

private:
    std::string m_buffer;
    size_t m_next = 0;
    ULONGLONG m_position = 0;
};

class CHttpFile : public CInternetFile {
    DECLARE_DYNAMIC(CHttpFile)
public:
    BOOL AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW,
                           int dwHeadersLen = -1);
    BOOL AddRequestHeaders(CString& str, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    // Throws CInternetException when the server cannot be reached or its reply is unusable.
    BOOL SendRequest(LPCTSTR pstrHeaders = nullptr, DWORD dwHeadersLen = 0, LPVOID lpOptional = nullptr,
                     DWORD dwOptionalLen = 0);
    BOOL SendRequest(CString& strHeaders, LPVOID lpOptional = nullptr, DWORD dwOptionalLen = 0);
    BOOL QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength,
                   LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;

private:
    friend class CHttpConnection;
    friend class CInternetSession;
    CHttpFile(HINTERNET hFile, DWORD_PTR dwContext) : CInternetFile(hFile, dwContext) {}
};

class CInternetSession : public CObject {
    DECLARE_DYNAMIC(CInternetSession)
public:
    explicit CInternetSession(LPCTSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS,
                              LPCTSTR pstrProxyName = nullptr, LPCTSTR pstrProxyBypass = nullptr,
                              DWORD dwFlags = 0);
    ~CInternetSession() override;
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    // A GET of the address; the caller deletes the file. Only HTTP and HTTPS addresses are opened.
    CStdioFile* OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext = 1,
                        DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII, LPCTSTR pstrHeaders = nullptr,
                        DWORD dwHeadersLength = 0);
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR pstrUserName = nullptr, LPCTSTR pstrPassword = nullptr);
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, DWORD dwFlags,
                                       INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR pstrUserName = nullptr, LPCTSTR pstrPassword = nullptr);
    virtual void Close();
    operator HINTERNET() const { return m_hSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }

private:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;
};

#define HTTP_VERB_POST 0
#define HTTP_VERB_GET 1
#define HTTP_VERB_HEAD 2
#define HTTP_VERB_PUT 3
#define HTTP_VERB_LINK 4
#define HTTP_VERB_DELETE 5
#define HTTP_VERB_UNLINK 6

class CHttpConnection : public CObject {
    DECLARE_DYNAMIC(CHttpConnection)
public:
    ~CHttpConnection() override;
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // The caller deletes the file. A connection opened with INTERNET_FLAG_SECURE makes secure requests.
    CHttpFile* OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = nullptr,
                           DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = nullptr,
                           LPCTSTR pstrVersion = nullptr, DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
    CHttpFile* OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = nullptr,
                           DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = nullptr,
                           LPCTSTR pstrVersion = nullptr, DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
    virtual void Close();
    operator HINTERNET() const { return m_hConnection; }

private:
    friend class CInternetSession;
    CHttpConnection(HINTERNET hConnection, DWORD dwFlags, DWORD_PTR dwContext);

    HINTERNET m_hConnection;
    DWORD m_dwFlags;
    DWORD_PTR m_dwContext;
};
