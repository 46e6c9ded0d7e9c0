#pragma once
// "…所属板块": a window that lists every block holding an instrument, with the number of instruments
// of each; a double click opens the block's quotes in the active page. One window serves the whole
// run: a later request hands it another instrument and shows it again. Closing only hides it.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

struct NMHDR;
struct StockUserInfo;

class CBlockIncludeDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CBlockIncludeDlg)
public:
    enum : UINT { kTemplateId = 10069, kBlockList = 7062, kRefresh = 3 };

    // Both create the window at once and show it.
    explicit CBlockIncludeDlg(CWnd* parent);
    CBlockIncludeDlg(StockUserInfo* stock, CWnd* parent);

    // The window of the run, null until the first request and after the window went.
    static CBlockIncludeDlg* Instance();
    // The page frame's request: the window of the run (made with the frame as its parent) shows the
    // blocks of the instrument.
    static void ShowFor(StockUserInfo* stock, CWnd* frame);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Keeps a non-null instrument (1); a null one is ignored (0).
    int SetStock(StockUserInfo* stock);
    // Caption and list rebuilt for the kept instrument; 0 without one.
    int Refresh();
    CListCtrl& BlockList() { return m_list; }

protected:
    afx_msg void OnRefreshButton();
    afx_msg void OnActivateBlock(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
    CImageList m_images;
    StockUserInfo* m_stock = nullptr;
};
