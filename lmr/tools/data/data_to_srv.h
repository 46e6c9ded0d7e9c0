#pragma once
// The station test of the login servers: every server of the main channel gets a connection of its
// own with the user's account; the first one that answers under half load (or the least loaded of
// those answering within a short wait) becomes the main channel's current server in the settings
// file, and the owner window is told with "ZOV WEP HqjyData". One test runs at a time.
#include "common/config/comm_data_manager.h"
#include "common/config/login_server_entry.h"
#include "common/config/server_record.h"
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/data/login_load_block.h"
#include "platform/controls/list_view.h"

#include <memory>
#include <vector>

struct CommNotifyRecord;

// One target server and its own connection.
struct SendToMulitServerInfo {
    enum State { kIdle = 0, kFailed = 2, kConnected = 4 };
    static constexpr DWORD kLoadReported = 0x800;

    LONG lPassword = 0;
    std::unique_ptr<CCommDataManager> pManager;
    LoginServerEntry target{};
    int nState = kIdle;
    // Cur, Max, Delay, Err, CPU, MEM as the server reported them at login.
    LONG load[kLoginLoadValues] = {};
    DWORD dwFlags = 0;
    ServerRecord server{};

    // How long a better answer may be waited for after this one, in milliseconds.
    int GetWaitTime() const;
    CString GetStatusText() const;
};

class CDataToSrv : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDataToSrv)
public:
    static constexpr UINT kTemplateId = 30876;
    static constexpr int kTargetList = 10381;
    static constexpr int kStartButton = 10384;
    // Test states beside a row index.
    static constexpr int kNoServerYet = -3;
    static constexpr int kServerChosen = -2;
    static constexpr int kAllAnswered = -1;

    // Creates the dialog modeless, hidden and centred; the owner's slot is cleared when it goes.
    CDataToSrv(CWnd* pOwner, CZovBaseDialog** ppOwnerSlot);
    ~CDataToSrv() override;

    BOOL OnInitDialog() override;

    // The number of targets; -1 for an empty file name.
    int LoadTargets(LPCSTR lpszFile, LPCSTR lpszAccount, LPCSTR lpszPassword, int nFlag);
    // 1 added; 0 when a listed target has the same port and address.
    int AddTarget(const LoginServerEntry& target, const ServerRecord& server);
    // 1 started; 0 without targets or while another station test runs.
    int StartStationTest(int nLimitMs);

    int GetTestState() const { return m_nTestState; }
    const LoginServerEntry& GetSelectedTarget() const { return m_selected; }
    int GetTargetCount() const { return static_cast<int>(m_targets.size()); }
    const SendToMulitServerInfo& GetTarget(int nIndex) const {
        return *m_targets[static_cast<size_t>(nIndex)];
    }
    CString GetRowText(int nRow, int nColumn) const { return m_list.GetItemText(nRow, nColumn); }
    static BOOL IsStationTestRunning();

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int TargetOfRecord(const CommNotifyRecord* pRecord) const;
    void OnTargetConnected(int nRow, const CommNotifyRecord* pRecord);
    void OnTargetFailed(int nRow, const CommNotifyRecord* pRecord);
    void ConnectAll();
    void DisconnectAll(LPCSTR lpszRowText);
    void FreeTargets();
    void StopTimers();
    void FinishTest();
    void SetRowText(int nRow, LPCSTR lpszText);

    CListCtrl m_list;
    std::vector<std::unique_ptr<SendToMulitServerInfo>> m_targets;
    CString m_strFile;
    CString m_strAccount;
    CString m_strPassword;
    HWND m_hOwner = nullptr;
    LoginServerEntry m_selected{};
    int m_nTestState = kNoServerYet;
    DWORD m_dwStartTime = 0;
    int m_nWaitTime = 0;
    int m_nLimit = 0;
    UINT_PTR m_nLimitTimer = 0;
    UINT_PTR m_nWaitTimer = 0;
    int m_nAnswered = 0;
    bool m_bOwnsRunningFlag = false;
};
