#pragma once
// The program's download control: routes every finished or failed request of the trading service
// to the window waiting for it, as a command of a fixed id chosen by the request: the name of the
// first field of an order-service form, the page of an information-service address. It sets the
// session key from the login reply and keeps the last reply of each data request, so that an
// unchanged reply causes no refresh.
#include <optional>
#include <string>

#include "platform/window/wnd.h"
#include "rorovozi/download_file_wnd_base.h"

// Commands the replies are routed as.
enum ReplyCommand : int {
    kLoginSucceededCommand = 1125,
    kLoginRefusedCommand = 1126,
    kOrderReplyCommand = 1128,
    kPriceListCommand = 1129,
    kRefreshViewCommand = 1130,
    kKeepAliveFailedCommand = 1132,
    kPasswordChangedCommand = 1133,
};

// The data requests whose replies are kept (indices of KeptReply).
enum KeptReplyKind { kUserDataReply, kPositionsReply, kPendingReply, kHistoryReply, kKeptReplyCount };

class CDownloadFileCtrl : public FCDownloadFileWndBase<CWnd> {
public:
    static constexpr int kControlId = 1234;

    CDownloadFileCtrl() = default;
    ~CDownloadFileCtrl() override;

    // The hidden child "HttpDownload" of the main window.
    BOOL CreateControl(CWnd* mainWindow);

    // The kept reply of a data request, or null.
    const std::string* KeptReply(KeptReplyKind kind) const;
    void FreeKeptReplies();

    void SetLoginWindow(HWND window) { m_loginWindow = window; }
    void SetOrderWindow(HWND window) { m_orderWindow = window; }

    // Handed the replies by the worker messages; public so a test can route replies directly.
    void OnFinished(const DownloadRequest& request, const char* body, size_t length) override;
    void OnError(const DownloadRequest& request) override;

protected:
    bool OnCheckTime(const DownloadRequest& request, const std::string& lastModified) override;

private:
    HWND mainWindow() const;
    void post(HWND window, int command, LPARAM value) const;
    void keep(KeptReplyKind kind, const std::string& reply);

    std::optional<std::string> m_kept[kKeptReplyCount];
    HWND m_loginWindow = nullptr;
    HWND m_orderWindow = nullptr;
};
