#pragma once
// An invisible dialog that owns a private connection to one market channel. At login it connects
// the quotes channel, sends the market initialisation request, hands the answer to the store and
// ends the login splash; elsewhere it sends queued packets over a connection of its own to the
// server of the program's main connection (or to an address-list entry).
//
// With a login splash it never leaves the user waiting without a way on: no configured server
// starts offline at once, and a round of failed connects (or 30 s without a connection, or an
// initialisation that never comes) asks whether to use the local data, change the settings or quit.
#include "common/config/comm_data_manager.h"
#include "common/config/login_server_entry.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "lmr/chart/framework/ask_records.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class ServiceSet;

class CCommConnection;
class CHqDataBuffer;
struct ServerRecord;
class CLoginSplash;
class CUserCheckAddr;
struct CommNotifyRecord;

// A data buffer and its length; owns the bytes.
struct ZovRetFileData {
    std::vector<BYTE> bytes;
};

// The hand-over record of the queuing requests (word parameters 100, 101 and 1000). It lives only
// in memory and carries native pointers.
struct TemplRequestParam {
    double dValue = 0;        // connect option bits, truncated
    void* pData = nullptr;    // 100: the bytes; 101: a CHqDataBuffer; 1000: std::vector<AskPacket>
    DWORD* pLength = nullptr; // 100: the byte count
};

class CDataDownloadTempl : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDataDownloadTempl)
public:
    static constexpr UINT kTemplateId = 30882;
    static constexpr int kStatusEdit = 10036;
    static constexpr UINT_PTR kInitTimeoutTimer = 4096;
    static constexpr UINT kInitTimeoutMs = 180000;
    // How long a login waits for a connection before it asks what to do.
    static constexpr UINT_PTR kConnectRoundTimer = 4097;
    static constexpr UINT kConnectRoundMs = 30000;
    static constexpr UINT kSendMs = 3000;
    static constexpr UINT kDropMs = 300;
    static constexpr int kStationTestLimitMs = 10000;
    // Word parameters of "ZOV Comm Data" beside a notification (0) and StopAll (the message's id).
    static constexpr WPARAM kQueuePacket = 100;
    static constexpr WPARAM kQueueBuffer = 101;
    static constexpr WPARAM kPackAndQueue = 1000;
    static constexpr WORD kHeartbeatType = 0x1905;
    static constexpr UINT kAskUnreachableMessage = WM_USER + 0x141;

    // The parent is the login splash when it is one; channel 1 quotes, 2 futures, 4 foreign
    // exchange, 5 Hong Kong, 6 outer futures; a heartbeat interval of 0 disables the watchdog.
    CDataDownloadTempl(CWnd* pParent, int nSerial, int nChannel, int nHeartbeatMs);
    ~CDataDownloadTempl() override;

    // Creates the hidden window, which starts the work.
    BOOL CreateHidden();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void QueuePacket(const BYTE* pData, DWORD dwLength, DWORD dwOptions);
    int QueueBuffer(const CHqDataBuffer& buffer);
    void PackAndQueue(std::vector<AskPacket>& packets, DWORD dwOptions);
    void QueueInitRequest(int nServerKind);
    void SetAddressList(LPCSTR lpszFileName);
    void ArmSend(int nMode);
    int SendAll(CCommConnection* pConnection);
    void StopAll();
    void ReconnectRandomServer();
    void OpenCommSettings();

    const CString& GetStatusText() const { return m_strStatus; }
    BOOL IsConnected() const { return m_bConnected; }
    size_t PendingCount() const { return m_arrPending.size(); }
    CCommDataManager& Manager() { return m_manager; }

    // The reconnects made by all instances; only ever grows.
    static int GetReconnectCount();
    // The 36-byte initialisation request of the server kind, with the serial and requester key.
    static AskPacket BuildInitRequest(int nServerKind, BYTE serial, DWORD requesterKey);

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStationTestDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAskUnreachable(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnNotify(const CommNotifyRecord* pRecord);
    void OnConnected();
    void OnConnectFailed();
    void OnErrorText(const CommNotifyRecord* pRecord);
    void OnData(const CommNotifyRecord* pRecord);
    void OnInitAnswer(const CommNotifyRecord* pRecord, const BYTE* pPacket, DWORD dwLength);
    void OnSendTimer();
    void OnWatchdogTimer();
    void OnInitTimeout();

    void Connect(DWORD dwOptions, int nChannel);
    void ConnectToMainServer(DWORD dwOptions);
    // Connects to the address, or to the connection's own server; the title names the server.
    void ConnectTo(CCommConnection* pConnection, LoginServerEntry& target, int nChannel, DWORD dwOptions);
    bool PickTarget(LoginServerEntry& target, const ServerRecord& own);
    BOOL IsSameServer();
    void DisconnectAll();
    // Keeps the text and shows it on the splash when there is one.
    void SetStatus(LPCSTR lpszText);
    void KillTimerOf(UINT_PTR& nTimer);
    void StartTimerOf(UINT_PTR& nTimer, UINT_PTR nId, UINT nMs);

    // The splash's ways on when no server answers.
    BOOL HasConfiguredServer();
    void StartConnectRound();
    // With two or more servers a login first picks the least loaded one; TRUE while that runs.
    BOOL StartStationTest();
    // Asks from a clean stack: the question never runs inside the library's notification.
    void OnServersUnreachable();

    CCommDataManager m_manager;
    std::unique_ptr<CUserCheckAddr> m_pAddressList;
    int m_nSerial;
    DWORD m_dwConnectOptions = 0;
    short m_nChannel;
    int m_nHeartbeatMs;
    std::vector<std::unique_ptr<ZovRetFileData>> m_arrPending;
    BOOL m_bConnected = FALSE;
    LONGLONG m_tLastData = 0;
    UINT_PTR m_nWatchdogTimer = 0;
    UINT_PTR m_nSendTimer = 0;
    UINT_PTR m_nDropTimer = 0;
    UINT_PTR m_nRoundTimer = 0;
    std::vector<std::vector<BYTE>> m_arrStoredBuffers;
    CZovEdit m_editStatus;
    CString m_strStatus;
    CLoginSplash* m_pLoginDlg = nullptr;
    DWORD m_dwRequesterKey = 0;
    bool m_bAsking = false;
    bool m_bQuestionPosted = false;
    CZovBaseDialog* m_pStationTest = nullptr;
};

// The channel's current server from "Communication.ini" (the site default for channel -1) into the
// target; the target is left as it was when the server cannot be read.
BOOL ReadChannelConnectTarget(LoginServerEntry& target, int nChannel);

// Fills the login splash's worker factory: a quotes-channel worker for every splash.
void InstallLoginConnectionWorker(ServiceSet& services);
