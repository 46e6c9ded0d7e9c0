#pragma once
// The news table view: the page view of the news page's lower row that hosts the news table window
// and hands it the news column of a tab text or instrument and the market of the page.
#include "lmr/info/news/tables/new_table_wnd.h"
#include "lmr/info/news/tables/news_host_views.h"

class CViewNewsTable : public CNewsHostView<CViewNewsTable, CNewTableWnd> {
    DECLARE_DYNCREATE(CViewNewsTable)
public:
    // Pixels of the half the titles share with their times.
    static constexpr int kTimeColumnWidth = 147;

    CViewNewsTable();

    void SetNewsCode(const CString& text, BOOL isInstrument);
    void RefitTitles();
    void UpdateLayout();

    void OnInitialUpdate() override;
    int OnLinkedCodeChanged(const CodeInfo* code, int word) override;

    // Pixels the titles may take of a view cx wide.
    static int TitleRoom(int cx);
};
