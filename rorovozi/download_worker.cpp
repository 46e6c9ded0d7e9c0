#include "rorovozi/download_worker.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/base/gbk.h"
#include "platform/net/afxinet.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "rorovozi/download_messages.h"

namespace {

constexpr size_t kReadChunk = 8192;
constexpr size_t kHeaderSize = 256;
constexpr char kAgent[] = "Rorovozi";
constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kConnectRetries = 1;
constexpr DWORD kStatusProxyAuth = 407;
constexpr DWORD kStatusOk = 200;

// The worker's way to its control: sends go out only while the window lives and no stop was asked.
class ControlLink {
public:
    explicit ControlLink(const DownloadWorkerParam& param) : param_(param) {}
    bool Alive() const { return !param_.stop->load() && IsWindow(param_.window); }
    LRESULT Send(UINT message, const void* record) const {
        if (!Alive())
            return 0;
        return SendMessage(param_.window, message, reinterpret_cast<WPARAM>(record), 0);
    }
    const DownloadRequest& Request() const { return param_.request; }

private:
    const DownloadWorkerParam& param_;
};

// A file in the temporary folder named after "foo", removed however the download ends.
class TemporaryBodyFile {
public:
    TemporaryBodyFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fooXXXXXX").string();
        int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
        }
    }
    ~TemporaryBodyFile() {
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    TemporaryBodyFile(const TemporaryBodyFile&) = delete;
    TemporaryBodyFile& operator=(const TemporaryBodyFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

DWORD statusOf(const CHttpFile& file) {
    DWORD status = 0;
    file.QueryInfoStatusCode(status);
    return status;
}

// A reply header by name; empty when the reply has none.
std::string headerOf(const CHttpFile& file, const char* name) {
    char buffer[kHeaderSize] = {};
    std::strncpy(buffer, name, sizeof buffer - 1);
    DWORD length = static_cast<DWORD>(std::strlen(buffer));
    if (!file.QueryInfo(HTTP_QUERY_CUSTOM, buffer, &length))
        return {};
    return std::string(buffer, std::min<size_t>(length, sizeof buffer));
}

// The announced length, or -1 when there is none or it is no number.
long long contentLength(const CHttpFile& file) {
    const std::string text = headerOf(file, "Content-Length");
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return text.size() > 12 ? static_cast<long long>(kMaxDownloadBody) + 1 : std::stoll(text);
}

std::optional<std::string> readKnownLength(CHttpFile& file, const ControlLink& link, size_t total) {
    if (total > kMaxDownloadBody)
        return std::nullopt;
    std::string body(total, '\0');
    size_t soFar = 0;
    while (soFar < total && link.Alive()) {
        UINT got = file.Read(body.data() + soFar, static_cast<UINT>(std::min(kReadChunk, total - soFar)));
        if (got == 0)
            break;
        soFar += got;
        DownloadProgressParam progress{link.Request(), soFar, total};
        link.Send(ProgressMessage(), &progress);
    }
    if (soFar < total)
        return std::nullopt;
    return body;
}

std::optional<std::string> readThroughFile(CHttpFile& file, const ControlLink& link) {
    TemporaryBodyFile temporary;
    if (temporary.Path().empty())
        return std::nullopt;
    size_t written = 0;
    {
        std::ofstream out(temporary.Path(), std::ios::binary);
        for (ULONGLONG available = file.GetLength(); available != 0 && link.Alive();
             available = file.GetLength()) {
            std::string chunk(static_cast<size_t>(std::min<ULONGLONG>(available, kMaxDownloadBody + 1)),
                              '\0');
            UINT got = file.Read(chunk.data(), static_cast<UINT>(chunk.size()));
            if (got == 0)
                break;
            out.write(chunk.data(), got);
            written += got;
            if (!out || written > kMaxDownloadBody)
                return std::nullopt;
            DownloadProgressParam progress{link.Request(), written, 0};
            link.Send(ProgressMessage(), &progress);
        }
    }
    // A body cut short (the window went, or a read failed) is no body.
    if (!link.Alive() || file.GetLength() != 0 || written == 0)
        return std::nullopt;
    std::ifstream in(temporary.Path(), std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (body.size() != written)
        return std::nullopt;
    return body;
}

// The request sent: a GET opens the address at once; a POST opens a request on a connection to the
// address's server and sends the form with it.
class SentRequest {
public:
    SentRequest(CInternetSession& session, const DownloadRequest& request) : request_(request) {
        constexpr DWORD kFlags =
            INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE | INTERNET_FLAG_TRANSFER_ASCII;
        if (request.form.empty()) {
            opened_.reset(session.OpenURL(request.url.c_str(), 1, kFlags));
            return;
        }
        DWORD service = 0;
        CString server, object;
        INTERNET_PORT port = 0;
        if (!AfxParseURL(request.url.c_str(), service, server, object, port) ||
            (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
            return;
        const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
        connection_.reset(session.GetHttpConnection(server, secure, port));
        opened_.reset(connection_->OpenRequest(HTTP_VERB_POST, object, nullptr, 1, nullptr, nullptr,
                                               kFlags | INTERNET_FLAG_EXISTING_CONNECT | secure));
        Send();
    }
    CHttpFile* File() const { return dynamic_cast<CHttpFile*>(opened_.get()); }
    // Sends the request again (after the proxy's credentials were given).
    void Send() {
        if (request_.form.empty()) {
            File()->SendRequest();
            return;
        }
        std::string form = request_.form;
        File()->SendRequest(kFormHeader, static_cast<DWORD>(std::strlen(kFormHeader)), form.data(),
                            static_cast<DWORD>(form.size()));
    }

private:
    static constexpr char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";
    const DownloadRequest& request_;
    std::unique_ptr<CHttpConnection> connection_;
    std::unique_ptr<CStdioFile> opened_;
};

std::optional<std::string> fetch(const ControlLink& link) {
    CInternetSession session(kAgent, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs);
    session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, kConnectRetries);
    SentRequest sent(session, link.Request());
    CHttpFile* file = sent.File();
    if (!file)
        return std::nullopt;
    if (statusOf(*file) == kStatusProxyAuth) {
        ProxyValidateParam proxy{link.Request(), {}, {}};
        link.Send(ProxyValidateMessage(), &proxy);
        sent.Send();
    }
    if (statusOf(*file) != kStatusOk)
        return std::nullopt;
    DownloadCheckTimeParam check{link.Request(), headerOf(*file, "Last-Modified")};
    if (!link.Alive() || link.Send(CheckTimeMessage(), &check) == 0)
        return std::nullopt;
    const long long length = contentLength(*file);
    DownloadRequest started = link.Request();
    link.Send(StartDownloadMessage(), &started);
    std::optional<std::string> body =
        length > 0 ? readKnownLength(*file, link, static_cast<size_t>(length)) : readThroughFile(*file, link);
    file->Close();
    session.Close();
    return body;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || (extra > 0 && c < 0xC2) || c > 0xF4 || i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string BodyAsProgramText(std::string body) {
    const bool high =
        std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) > 0xE0; });
    if (!high || !IsValidUtf8(body))
        return body;
    return platform::Utf8ToGbk(body);
}

DWORD WINAPI DownloadThreadProc(LPVOID raw) {
    std::unique_ptr<DownloadWorkerParam> param(static_cast<DownloadWorkerParam*>(raw));
    const ControlLink link(*param);
    platform::SetTransferStopFlag(param->stop.get());
    std::optional<std::string> body;
    try {
        body = fetch(link);
    } catch (CException* e) {
        e->Delete();
        body.reset();
    }
    platform::SetTransferStopFlag(nullptr);
    if (body) {
        std::string text = BodyAsProgramText(std::move(*body));
        DownloadFinishedParam finished{link.Request(), text.c_str(), text.size()};
        link.Send(DownFinishedMessage(), &finished);
    } else {
        DownloadRequest failed = link.Request();
        link.Send(DownloadErrorMessage(), &failed);
    }
    return 0;
}
