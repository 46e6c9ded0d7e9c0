#pragma once
// The HTML dialog: program pages in a page view below a tab bar, one tab per entry of the program's
// list (the add-account form). One dialog exists at a time, child of the main window.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_draw_tab_ctrl.h"

#include <vector>

class CUOHtmlView;
struct HtmlDialogTab;
struct PageReplyEntry;

class CUOHtmlDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CUOHtmlDlg)
public:
    static constexpr UINT kTemplateId = 10044;
    static constexpr UINT kTabId = 10163;
    static constexpr UINT kViewId = 10163;
    static constexpr WORD kDownloadIndexRequestType = 8;
    static constexpr size_t kDownloadIndexRecordSize = 276;
    static constexpr size_t kDownloadIndexTargetOffset = 16;
    static constexpr size_t kDownloadIndexTargetSize = 260;
    static constexpr WORD kDownloadIndexFlag = 0x10;
    static constexpr WORD kResourceNumberFlag = 0x40;
    static constexpr WORD kLoadResourceFlag = 0x100;

    class CCurTabCtrl : public CZovDrawTabCtrl {
    public:
        void OnSelChange(NMHDR* pNotify, LRESULT* pResult) override;
    };

    // Made at once, modeless; *ownerSlot is cleared when the dialog goes.
    CUOHtmlDlg(CWnd* parent, CZovBaseDialog** ownerSlot);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Opens the selected tab's entry; address, when given, is where an address entry goes.
    void OpenCurrentItem(LPCSTR address = nullptr);
    // Writes the shown page's source to the file the selected entry names; false when nothing went.
    BOOL SavePageSource();

    CUOHtmlView* GetView() const { return m_pView; }
    CTabCtrl& GetTabs() { return m_tabs; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // The files a server answers the dialog's page requests with: for their places under the
    // program folder, or kept aside with the first shown.
    afx_msg LRESULT OnDownloadDataOther(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    const HtmlDialogTab* CurrentItem() const;
    CRect PageArea();
    void CreateView();
    void ShowReplyFiles(const std::vector<PageReplyEntry>& entries);

    CCurTabCtrl m_tabs;
    CUOHtmlView* m_pView = nullptr;
};

// The download-index record of a tab entry: type 8, the next page-request serial, the target.
std::vector<BYTE> BuildDownloadIndexRecord(LPCSTR target);
// The address whose navigation asks the information server for the record's files.
CString DownloadIndexAddress(const std::vector<BYTE>& record);

// The program's HTML dialog, made with the main window as parent when there is none, then shown
// with the show command; null when there is no main window.
CUOHtmlDlg* ShowHtmlDialog(int showCommand);
