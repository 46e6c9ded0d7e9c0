#pragma once
// The report pages: the quote-report page, whose content is its table host (the window that holds
// one report grid with its tab rows), and the analysis-report page, a bare page whose table the page
// container sets up. The table host lives in a folder above the pages: the program installs the
// factory that makes it, and the page meets it through ReportTableHost.
#include "lmr/services/service_slot.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <functional>

// What a report page asks of its table host.
class ReportTableHost {
public:
    // The report grid window, or null while the host shows none.
    virtual CWnd* GetContentGrid() = 0;
    virtual CString GetHostTitle() = 0;
    // The text of the current tab of the report's tab row; empty while the host shows no report grid
    // or no tab.
    virtual CString CurrentTabText() { return CString(); }
    // Shows the report a record names; 0 when it shows none.
    virtual int ShowRecord(const StockLinkParam* record) = 0;
    // The tab bar's "更多" menu on the current my-blocks tab: 1 delete, 2 add, 3 move left, 4 right.
    virtual void EditReportTabs(int kind) = 0;
    // "大字报价": the report grid switches between its large and its normal font.
    virtual void ToggleLargeFont() = 0;
    // What the rows show changed (the report-information table): the grid reads them again. A host
    // without a grid has nothing to read.
    virtual void GridNotify(int) {}
    // The grid shows a named list (the self-selected list or a block) whose rows the user may remove
    // or move, each change rewriting the block; a market's list is no one's to edit.
    virtual bool ShowsEditableList() { return false; }
    // The tab at the index (-1 the current one) takes the title of the record's report.
    virtual void UpdateTabCaption(const StockLinkParam*, int) {}
    // A page's text for the report's tabs ("6000" puts the custom tabs' row in place of the main
    // one); 0 when the record's kind has no tabs.
    virtual int ApplyReportText(const StockLinkParam*, const CString&) { return 0; }
    // A block the user just made: while the host shows the user's own blocks ("我的板块") its tabs are
    // read again and the new block's tab is shown. Elsewhere its tabs hold no user block.
    virtual void ShowNewBlockTab(const CString&) {}
    // The user's own blocks were renamed, deleted or moved ("管理板块"): while the host shows them its
    // tabs are read again and the tab at the current index is shown again, the index kept within the
    // tabs. Elsewhere its tabs hold no user block.
    virtual void RebuildReportTabs() {}

protected:
    ~ReportTableHost() = default;
};

// Makes the page's table host as a child of the page; null when none can be made.
inline ServiceSlot<CPageLinkedWnd*(CViewCutPage* page)> ReportTableHostFactory{"ReportTableHostFactory"};
// Makes the analysis page's table host, which holds one analysis report, as a child of the page.
inline ServiceSlot<CPageLinkedWnd*(CViewCutPage* page)> AnalysisTableHostFactory{"AnalysisTableHostFactory"};

class CViewReport : public CViewCutPage {
    DECLARE_DYNCREATE(CViewReport)
public:
    // The keyboard wizard hands its keys over with this repeat word.
    static constexpr UINT kWizardMarker = 4096;
    static constexpr UINT kTableHostId = 101;

    void OnInitialUpdate() override;
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    int OnKeyWizardCode(int kind, const PageOpenParam* record) override;
    void SetFocusToContent();
    LRESULT SendToContent(UINT message, WPARAM wParam, LPARAM lParam);
    // The report grid of the page's own table host, or null while the page shows none.
    CWnd* GetContentGrid();
    // The page's report grid shows a named list that its rows may be removed from or moved in.
    bool ShowsEditableList();
    void RedrawObject(CUOBase* object) override;
    BOOL IsReportView() const { return TRUE; }
    BOOL HasReportMenu() override { return TRUE; }
    // The table host's title while the page hosts it, else a blank.
    CString GetTitleText();
    // The page's table host exists as a window whose parent is this page.
    BOOL HasTableHost();
    // The table host's rows are read again; nothing while the page hosts no table.
    void RefreshTableRows();
    // The instrument of the table's current row: the page's commands (分时走势, 技术分析, F10 ...) act
    // on the row the user is on; the base's answer while the page hosts no table or no row.
    StockUserInfo* GetCurrentStock(int word) override;
    // A report record goes to the table host.
    int GotoStock(const StockLinkParam* record, int redraw, int request, CUOView* view, int extra) override;
    // The table host fills the page.
    void SetPageRect(RECT rect, int flag) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    ReportTableHost* Host();
    void CreateTableHost();
};

class CViewReportAnalysis : public CViewCutPage {
    DECLARE_DYNCREATE(CViewReportAnalysis)
public:
    static constexpr UINT kTableMessage = WM_USER + 10;

    // The analysis strip's template: its fields show the analysis, its items reach the table host.
    static constexpr UINT kTitleBarTemplate = 30846;

    // The page's title strip is made with the page.
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    void CreateTitleBar() override { MakeTitleBar(kTitleBarTemplate, 1); }
    // The analysis's own settings are on the report menu of its table.
    BOOL HasReportMenu() override { return TRUE; }
    // An analysis record goes to the table host, made on the first one.
    int GotoStock(const StockLinkParam* record, int redraw, int request, CUOView* view, int extra) override;
    // The table host fills the page.
    void SetPageRect(RECT rect, int flag) override;

protected:
    afx_msg LRESULT OnTableMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The page's table host, made on first use; null when none can be made.
    ReportTableHost* Host();
};
