#pragma once
// The server speed test: every server of one channel is connected at the same time through a
// private channel manager of its own, rated by how long its connection took, and the list is
// sorted fastest first and written back. The test window runs on a user-interface thread of its
// own while the caller's thread keeps its messages flowing until the window is gone.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"
#include "recv/connect_record.h"

#include <ctime>
#include <map>
#include <memory>
#include <vector>

class CCommDataManager;

// Elapsed of a server that failed or was stopped: it sorts after every rated one.
constexpr int kSpeedTestFailed = 16777215;

struct SpeedTestEntry {
    SpeedTestEntry() = default;
    // Closes the connections and removes the channels of its manager.
    ~SpeedTestEntry();
    SpeedTestEntry(const SpeedTestEntry&) = delete;
    SpeedTestEntry& operator=(const SpeedTestEntry&) = delete;

    time_t start = 0;
    time_t end = 0;
    int state = 0; // 0 not started, 1 running, 2 finished
    std::unique_ptr<CCommDataManager> manager;
    int row = -1;
    DWORD handle = 0; // the session of its connection, released with the entry
    int elapsed = 0;  // timer ticks while running, whole seconds or kSpeedTestFailed when finished
};

// One row of the list: the server's full section name (empty in file mode) and its entry.
struct SpeedTestRow {
    CString section;
    std::unique_ptr<SpeedTestEntry> entry;
};

// The rating text of a connected server by its whole seconds.
LPCSTR SpeedRatingText(int nSeconds);
// The record of one line of a caller's server file: key = name, value = "address:port" (without a
// port 9999); false when the value holds no piece.
bool ParseServerLine(const CString& strName, const CString& strValue, ConnectRecord& record);

class CSrvTest : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 11016,
        kServerList = 11018,
        kAutoClose = 11014,
        kTimeLimitBox = 11005,
        kTimeLimitEdit = 11041,
        kParentCombo = 1068,
        kIconBitmap = 11003,
    };
    static constexpr UINT_PTR kTestTimer = 1;

    CSrvTest();
    ~CSrvTest() override;

    BOOL OnInitDialog() override;
    // IDOK: starts a test, or stops the running one.
    void OnOK() override;
    // IDCANCEL and the window's close: saves the results and closes.
    void OnCancel() override;
    void PostNcDestroy() override;

    void AddServerRow(const ConnectRecord& record, const CString& section);
    SpeedTestEntry* StartServerTest(int nRow, int nChannel, const ConnectRecord& target);
    void ShowTestStatus(SpeedTestEntry* pEntry, LPCSTR lpszText);
    void SortRows();
    void SaveResults();

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg LRESULT OnRaise(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    SpeedTestRow* rowAt(int nRow) const;
    int rowOf(const SpeedTestEntry* pEntry) const;
    SpeedTestEntry* entryOfHandle(DWORD dwHandle) const;
    void finishEntry(SpeedTestEntry* pEntry, LPCSTR lpszText);
    void releaseEntries();
    void saveToServerFile();
    void saveToCommIni();

    CListCtrl m_list;
    CImageList m_images;
    std::vector<std::unique_ptr<SpeedTestRow>> m_rows;
    std::map<DWORD, SpeedTestEntry*> m_entries;
    BYTE m_channel = 1;
    LONG m_idleCount = 0;
};

// Opens the test (see above) and waits while it runs. parent: the window whose combo box 1068 is
// refilled in the Communication.ini mode; serverFile: a file with section "行情服务地址" or null;
// options: bits for the test connections, nonzero also leaves Communication.ini alone; holder: the
// caller's variable holding its combo box, which selects the file mode; channel: its low byte.
// 1 when a window was opened or an open one raised, 0 when refused; a quit message that reaches
// the waiting caller ends the wait with its exit code.
int RunServerSpeedTest(HWND hParent, LPCSTR lpszServerFile, int nOptions, HWND* pHolder, int nChannel);
