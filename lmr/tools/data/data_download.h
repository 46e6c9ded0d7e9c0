#pragma once
// "数据下载/维护": a tool window with a connection of its own to the site's main server. It asks the
// server for the markets whose data can be downloaded, lets the user tick markets or add single
// instruments, and downloads their 1-minute, 5-minute or day bars into the local bar files, for a
// date range (merged by date) or whole ("全部补充"). Each window runs on a user-interface thread of
// its own, so several downloads can run side by side.
#include "common/config/comm_data_manager.h"
#include "common/config/login_server_entry.h"
#include "common/controls/gbq_tree_ctrl.h"
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/data/maint_records.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"
#include "platform/controls/progress.h"
#include "platform/controls/tree_view.h"
#include "platform/window/win_thread.h"

#include <memory>
#include <vector>

struct CommNotifyRecord;

class CDataDownload : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 309,
        kTree = 1589,
        kKindList = 1007,
        kFromPicker = 10132,
        kToPicker = 10133,
        kStatusEdit = 1011,
        kCountEdit = 1020,
        kProgress = 1010,
        kStartButton = 1006,
        kWholeCheck = 1019,
        kSettingsButton = 10064,
        kReconnectButton = 10065,
        kAddButton = 10066,
        kNewButton = 10067,
        kHideMainButton = 10068,
        kPathButton = 10070,
        kAutoCloseCheck = 10131,
        kCloseAllCheck = 10134,
        kPasswordLabel = 10362,
        kPasswordEdit = 10363,
    };
    // Item data of the kind list.
    enum : int { kMinute1Kind = 102, kMinute5Kind = 103, kDayKind = 110 };

    CDataDownload();
    ~CDataDownload() override;

    // Creates the window modeless from its template and shows it.
    BOOL CreateAndShow();
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;

    // The request the start button sends, or no bytes when it stops on a check (the status or a
    // message box says why).
    std::vector<BYTE> BuildStartRequest();
    // The answer dispatch of one whole packet of the own connection.
    void OnAnswer(const BYTE* packet, size_t size);

    CTreeCtrl& Tree() { return m_tree; }
    HTREEITEM RootItem() const { return m_root; }
    CCommDataManager& Manager() { return m_manager; }
    const MaintAskData& Context() const { return m_context; }
    int ExpectedTotal() const { return m_expected; }

    // The number of download windows open in the process.
    static int OpenCount();

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStart();
    afx_msg void OnWholeChanged();
    afx_msg void OnSettings();
    afx_msg void OnReconnect();
    afx_msg void OnAddInstrument();
    afx_msg void OnNewDownload();
    afx_msg void OnHideMain();
    afx_msg void OnCloseAllChanged();
    afx_msg void OnKindChanged();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnNotify(const CommNotifyRecord* record);
    LRESULT PumpWhileWaiting();
    void OnMarketList(const BYTE* packet, size_t size);
    void OnFinished();
    void ShowWritten(const CString& path, const CodeInfo& code);
    void ConnectMain();
    void DisconnectAll();
    void SetTitleFromTarget();
    void EnableControls(BOOL enable);
    void SetStatus(LPCSTR text);
    void FreeTree();
    bool IsRunning();
    CCommConnection* MainConnection();

    CGbqTreeCtrl m_tree;
    CComboBox m_kinds;
    CDateTimeCtrl m_from;
    CDateTimeCtrl m_to;
    CProgressCtrl m_progress;
    CCommDataManager m_manager;
    LoginServerEntry m_target{};
    // The codes the tree items carry as their data.
    std::vector<std::unique_ptr<CodeInfo>> m_codes;
    HTREEITEM m_root = nullptr;
    MaintAskData m_context;
    DWORD m_tickData = 0;
    DWORD m_noCurrentDay = 1;
    int m_received = 0;
    int m_expected = 0;
    bool m_counted = false;
    // The window as the list of open download windows holds it, until it is destroyed.
    HWND m_listedAs = nullptr;
    LONG m_idleCount = 0;
};

// The user-interface thread of one download window: the window becomes its main window, so the
// thread ends when the window is destroyed.
class CDataDownloadThread : public CWinThread {
    DECLARE_DYNCREATE(CDataDownloadThread)
public:
    CDataDownloadThread();
    ~CDataDownloadThread() override;
    BOOL InitInstance() override;
    // The download threads not yet ended: a window's thread still runs a while after the window
    // has gone, and the communication library must stay loaded until it has ended.
    static int Running();
};

// Opens a download window on a thread of its own; false when the thread cannot start.
bool StartDataDownloadThread();
// At the program's end: every open download window closes as on "取消" and the program waits, at
// most waitMs, for their threads to end, so that none outlives the services and the communication
// library it works with. False when a thread still runs after the wait.
bool EndDataDownloadThreads(DWORD waitMs);
