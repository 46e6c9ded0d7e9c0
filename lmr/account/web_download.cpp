#include "lmr/account/web_download.h"

#include "common/config/file_name_check.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "lmr/settings/internet_handle.h"
#include "platform/base/file.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/net/afxinet.h"
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kShortestUrl = 4;
constexpr DWORD kPieceSize = 1023;
constexpr DWORD kStopLookMs = 5;
// A peer that accepts a connection and then says nothing must not hold the caller for ever.
constexpr DWORD kConnectLimitMs = 10000;
constexpr DWORD kTransferLimitMs = 30000;
// Exactly as the service expects it: one header line, blanks and all.
constexpr char kRequestHeaders[] = "Accept:   */*   User-Agent:HttpClient   ";
constexpr const char* kLogSubject = "Download";

CString fail(bool report, LPCSTR message) {
    if (report && message != nullptr)
        AfxMessageBox(message, MB_OK);
    return CString();
}

void setLimits(HINTERNET session) {
    DWORD connect = kConnectLimitMs;
    DWORD transfer = kTransferLimitMs;
    InternetSetOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOption(session, INTERNET_OPTION_SEND_TIMEOUT, &transfer, sizeof transfer);
    InternetSetOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &transfer, sizeof transfer);
}

bool isRefusedStatus(DWORD status) {
    return status == HTTP_STATUS_DENIED || status == HTTP_STATUS_MOVED || status == HTTP_STATUS_REDIRECT ||
           status == HTTP_STATUS_REDIRECT_METHOD;
}

// The announced body length; false without the header or with a value the buffer could not hold.
bool announcedLength(HINTERNET request, int& length) {
    char text[32] = {};
    DWORD size = sizeof text - 1;
    if (!HttpQueryInfo(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr))
        return false;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || value < 0 || value > static_cast<long long>(platform::kMaxHttpBody))
        return false;
    length = static_cast<int>(value);
    return true;
}

void reportProgress(HWND window, UrlFetchProgress& progress) {
    if (window != nullptr)
        SendMessage(window, messages::CommDataMessage(), kUrlFetchProgressCode,
                    reinterpret_cast<LPARAM>(&progress));
}

} // namespace

CString FetchUrlText(CString strUrl, const CString& strLocalFile, bool bReportErrors, HWND hProgress,
                     bool bKeepText, HANDLE hStop) {
    if (strUrl.GetLength() <= kShortestUrl)
        return fail(bReportErrors, "URL格式错误！");
    CString prefix = strUrl.Left(4);
    prefix.MakeUpper();
    if (prefix == "URL:")
        strUrl = strUrl.Mid(5);

    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(strUrl, service, server, object, port) ||
        (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
        return fail(bReportErrors, "URL出错!");

    InternetHandle session{InternetOpen(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return CString();
    setLimits(session.handle);
    InternetHandle connection{
        InternetConnect(session.handle, server, port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1)};
    if (connection.handle == nullptr)
        return CString();
    const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
    InternetHandle request{HttpOpenRequest(connection.handle, "POST", object, nullptr, nullptr, nullptr,
                                           INTERNET_FLAG_NO_AUTO_REDIRECT | secure, 1)};
    if (request.handle == nullptr)
        return CString();
    HttpAddRequestHeaders(request.handle, kRequestHeaders, static_cast<DWORD>(-1),
                          HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    if (!HttpSendRequest(request.handle, nullptr, 0, nullptr, 0))
        return CString();

    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr) ||
        isRefusedStatus(status))
        return CString();
    int length = 0;
    if (!announcedLength(request.handle, length))
        return CString();

    UrlFetchProgress progress{length, 0};
    reportProgress(hProgress, progress);
    CFile file;
    const bool toFile = !strLocalFile.IsEmpty();
    if (toFile && !file.Open(strLocalFile, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone |
                                               CFile::typeBinary))
        return fail(bReportErrors, "无法创建文件,文件是否打开?");

    // Bytes past the announced length are written to the file but never kept in the text.
    std::string text(static_cast<size_t>(length), '\0');
    size_t kept = 0;
    char piece[kPieceSize];
    for (;;) {
        if (hStop != nullptr && WaitForSingleObject(hStop, kStopLookMs) == WAIT_OBJECT_0)
            return CString();
        DWORD read = 0;
        if (!InternetReadFile(request.handle, piece, kPieceSize, &read))
            return CString();
        if (read == 0)
            break;
        try {
            if (toFile)
                file.Write(piece, read);
        } catch (CFileException* e) {
            e->Delete();
            return CString();
        }
        if (bKeepText && kept < text.size()) {
            const size_t take = std::min<size_t>(read, text.size() - kept);
            text.replace(kept, take, piece, take);
            kept += take;
        }
        progress.done += static_cast<int>(read);
        reportProgress(hProgress, progress);
    }
    if (toFile)
        file.Close();
    // The body is text: it ends at its first zero byte.
    return bKeepText ? CString(text.c_str()) : CString("1");
}

bool SaveTextToFile(const CString& strText, const CString& strPath) {
    const std::string content(static_cast<LPCSTR>(strText), static_cast<size_t>(strText.GetLength()));
    return platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(strPath)),
                                       [&](std::string& current) {
                                           current = content;
                                           return true;
                                       });
}

CString GetTempSubFolder(int nId, const CString& strName) {
    if (nId < 1 || strName.IsEmpty())
        return CString();
    // The name comes from settings and servers; it must stay one folder below "Temp".
    if (!IsSafeFileName(strName)) {
        WriteDailyLog("Temp folder name refused: " + strName, kLogSubject, TRUE);
        return CString();
    }
    CString folder;
    folder.Format("%sTemp\\%s\\%d\\", static_cast<LPCSTR>(GetAppPath()), static_cast<LPCSTR>(strName), nId);
    CreateDirectoriesForFile(folder, TRUE);
    return folder;
}
