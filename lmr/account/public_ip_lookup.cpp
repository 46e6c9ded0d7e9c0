#include "lmr/account/public_ip_lookup.h"

#include "common/config/program_profile.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/settings/public_data.h"
#include "platform/base/win_time.h"
#include "platform/net/afxinet.h"
#include "platform/net/winsock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char kConnectionSection[] = "连接信息";
constexpr int kEchoServiceCount = 3;
constexpr USHORT kEchoPort = 80;
constexpr int kReceivePiece = 1024;
constexpr int kMaxAddressText = 16;
constexpr DWORD kStatusOk = 200;

CString connectionSetting(LPCSTR lpszKey) {
    CString value;
    GetPublicData()->ReadSetting(kConnectionSection, lpszKey, &value, ProgramProfileFile(), CString());
    return value;
}

// The text from the last line break on, read as a dotted address of four numbers below 256.
CString dottedAddressOf(const CString& strLine) {
    int parts[4] = {};
    if (std::sscanf(strLine, " %d. %d. %d. %d", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return CString();
    for (int part : parts)
        if (part < 0 || part > 255)
            return CString();
    CString address;
    address.Format("%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return address;
}

CString sendRawRequest(SOCKET s, LPCSTR lpszHost, const CString& strAddress) {
    SOCKADDR_IN target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(kEchoPort);
    target.sin_addr.s_addr = inet_addr(strAddress);
    if (connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
        return CString();
    CString request;
    request.Format("GET http://%s/ HTTP/1.1\r\nHOST: %s\r\n\r\n", lpszHost, lpszHost);
    if (send(s, request, request.GetLength(), 0) != request.GetLength())
        return CString();
    CString reply;
    char piece[kReceivePiece];
    int got = 0;
    do {
        got = recv(s, piece, kReceivePiece, 0);
        if (got > 0)
            reply += CString(piece, got);
    } while (got == kReceivePiece);
    return reply;
}

// The plain page of the last fallback, its lines joined with line ends and trailing blanks cut.
int readPlainEchoPage(CString& strAddress) {
    try {
        CInternetSession session("HttpClient");
        std::unique_ptr<CStdioFile> page(session.OpenURL(IpEchoPlainAddress(), 1, INTERNET_FLAG_RELOAD));
        auto* http = dynamic_cast<CHttpFile*>(page.get());
        DWORD status = 0;
        if (http && http->QueryInfoStatusCode(status) && status == kStatusOk) {
            CString text, line;
            while (page->ReadString(line))
                text += line + "\r\n";
            text.TrimRight();
            strAddress = text;
        }
    } catch (CInternetException* error) {
        error->Delete();
        return -1;
    }
    return 0;
}

} // namespace

CString ParseIpReply(CString strText) {
    strText.TrimRight("\r\n");
    const int lastBreak = std::max(strText.ReverseFind('\r'), strText.ReverseFind('\n'));
    if (lastBreak <= 0)
        return CString();
    return dottedAddressOf(strText.Mid(lastBreak + 1));
}

CString ResolveHostAddress(LPCSTR lpszHost) {
    const hostent* host = gethostbyname(lpszHost);
    if (!host || !host->h_addr_list[0])
        return CString();
    int last = 0;
    while (host->h_addr_list[last + 1])
        ++last;
    in_addr address{};
    std::memcpy(&address, host->h_addr_list[last], sizeof address);
    return CString(inet_ntoa(address)).Left(kMaxAddressText);
}

CString FetchIpFromHost(LPCSTR lpszHost) {
    const CString address = ResolveHostAddress(lpszHost);
    if (address.IsEmpty())
        return CString();
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0)
        return CString();
    CString reply;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s != INVALID_SOCKET) {
        reply = sendRawRequest(s, lpszHost, address);
        closesocket(s);
    }
    WSACleanup();
    return ParseIpReply(reply);
}

bool QueryIpByUrl(LPCSTR lpszUrl, CString& strAddress) {
    CString last;
    try {
        CInternetSession session;
        std::unique_ptr<CStdioFile> page(session.OpenURL(lpszUrl, 1, INTERNET_FLAG_RELOAD));
        CString line;
        while (page && page->ReadString(line))
            last = line;
    } catch (CInternetException* error) {
        error->Delete();
        return false;
    }
    last.TrimRight("\r\n");
    const CString address = dottedAddressOf(last);
    if (address.IsEmpty())
        return false;
    strAddress = address;
    return true;
}

int LookupPublicIp(CString& strAddress) {
    if (strAddress.IsEmpty())
        strAddress = connectionSetting("ip");
    if (!strAddress.IsEmpty())
        return 0;
    for (int n = 1; n <= kEchoServiceCount && strAddress.IsEmpty(); ++n) {
        const CString host = IpEchoHost(n);
        if (!host.IsEmpty())
            strAddress = FetchIpFromHost(host);
    }
    if (!strAddress.IsEmpty())
        return 0;
    for (int n = 1; n <= kEchoServiceCount; ++n) {
        const CString url = IpEchoAddress(n);
        if (!url.IsEmpty() && QueryIpByUrl(url, strAddress))
            return 0;
    }
    return IpEchoPlainAddress().IsEmpty() ? 0 : readPlainEchoPage(strAddress);
}

void GetConnectionInfo(CString& strIp, CString& strPort) {
    strIp = connectionSetting("ip");
    strPort = connectionSetting("端口号");
    if (strPort.IsEmpty())
        strPort.Format("%lu", static_cast<unsigned long>(GetTickCount() % 65536));
    if (strIp.IsEmpty())
        LookupPublicIp(strIp);
}
