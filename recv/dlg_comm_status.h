#pragma once
// The connection status window: a modeless monitor of every session's connection events and
// packets, with readable packet descriptions, packet and byte counters and the age of each kind of
// pushed data. At most one exists; the library's status-window link names it while it is open and
// every notification is copied to it before the host sees it.
#include "common/config/comm_notify_record.h"
#include "common/controls/chat_rich_ed.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/base/coll_types.h"
#include "recv/uo_communication.h"

#include <optional>

class CDlgCommStatus : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 11000,
        kFilterButton = 3,
        kEnableButton = 4,
        kLog = 11006,
        kMonitoredServer = 1068,
        kTransferState = 1070,
        kPacketsSent = 11007,
        kPacketsReceived = 11008,
        kBytesSent = 11009,
        kBytesReceived = 11010,
        kClearOnSend = 11005,
        kTestPacket = 11014,
        kTickPrefix = 11015,
        kStopReceiving = 11016,
        kKindPrefix = 11017,
        kIndexBarAge = 11011,
        kRealTimeAge = 11012,
        kAlertAge = 11013,
        kBrokerAge = 11018,
        kTickAge = 11019,
    };
    // The menu command that shows every server again.
    static constexpr UINT kAllServersCommand = 1;

    // Creates the window modeless and visible.
    explicit CDlgCommStatus(CWnd* pParent);

    // The caller's test-packet switch, or null.
    void SetTestPacketSwitch(DWORD* pSwitch);
    // Fills the session filter menu: every server, then each connected session of every thread.
    void BuildFilterMenu(CMenu& menu, const std::vector<SessionSummary>& sessions) const;
    // Applies a command of that menu.
    void ChooseFilter(UINT nCommand, const std::vector<SessionSummary>& sessions);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnFilterButton();
    afx_msg void OnOptionClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void handleRecord(const CommNotifyRecord& record, HWND hHost);
    void logConnectionEvent(const CommNotifyRecord& record, const std::optional<SessionSummary>& session);
    void logSent(const CommNotifyRecord& record, HWND hHost, const std::optional<SessionSummary>& session);
    void logReceived(const CommNotifyRecord& record, HWND hHost,
                     const std::optional<SessionSummary>& session);
    // The start and completion lines with the server kind before them when that option is on.
    CString withKind(const CString& line, const std::optional<SessionSummary>& session) const;
    CString tickPrefixed(LPCSTR format) const;
    void append(const CString& text, COLORREF colour);
    void showCounters();
    void showMonitoredServer(const CString& text);

    CChatRichEd m_log;
    CString m_monitored;
    DWORD m_dwFilter = 0;
    DWORD m_dwBytesSent = 0, m_dwPacketsSent = 0, m_dwBytesReceived = 0, m_dwPacketsReceived = 0;
    DWORD m_dwSentBase = 0, m_dwReceivedBase = 0;
    bool m_bSendStart = true, m_bReceiveStart = true;
    // Seconds since the last index-bar, real-time, alert, broker and tick push.
    int m_nAges[5] = {};
    BOOL m_bClearOnSend = FALSE, m_bTickPrefix = FALSE, m_bStopReceiving = FALSE, m_bKindPrefix = FALSE;
    DWORD* m_pTestSwitch = nullptr;
    HWND m_hSelf = nullptr; // kept for the end, when the window handle is already gone
};

// The name the monitor shows for a server kind.
LPCSTR ServerKindName(DWORD kind);

// Opens the status window, or shows the one that is open. The parent is the thread's main window,
// else the given one.
void OpenCommStatusWindow(HWND hFallbackParent, DWORD* pTestSwitch);
// Destroys the open status window, if any; the link is cleared with it.
void CloseCommStatusWindow();
// The export's form: a pointer array of a session handle (unused), the test-packet switch and an
// optional parent window; fewer than two elements open nothing.
void ShowStatusWindow(const CPtrArray* pArguments);
