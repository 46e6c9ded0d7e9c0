#pragma once
// The instrument news view: the page view beside (or under) a quote chart that hosts the instrument
// news window and hands it the news column of the page's instrument ("KeyCode.ini").
#include "lmr/info/news/tables/stock_new_table_wnd.h"

#include "lmr/chart/uo_base.h"
#include "lmr/views/view_cut_page.h"

class CViewStockNewTable : public CViewCutPage, public CUOHelpID {
    DECLARE_DYNCREATE(CViewStockNewTable)
public:
    // Pixels the instrument news window keeps for the time column.
    static constexpr int kTimeColumnWidth = 182;
    static constexpr UINT kRefreshMillis = 120000;

    CViewStockNewTable();

    CStockNewTableWnd& GetNewsWindow() { return m_newsWnd; }
    bool HasNewsWindow() const { return m_newsWnd.GetHWND() != nullptr && ::IsWindow(m_newsWnd.GetHWND()); }
    void ShowPushedNews();

    void OnInitialUpdate() override;
    int OnLinkedCodeChanged(const CodeInfo* code, int word) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // A settings change repaints the window in the new scheme; a new rectangle lays it out again.
    void RedrawAll(UINT kind, void* extra) override;
    void SetPageRect(RECT rect, int flag) override;
    // The help text and word and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Pixels the titles may take of a view cx wide.
    static int TitleRoom(int cx);

private:
    CStockNewTableWnd m_newsWnd;
    WORD m_helpWord = 0;
    bool m_bSizing = false;
};

// True when the active page frame's current page is a quote page (or sits two windows inside one)
// whose instrument news view shows the column.
bool StockNewsPageShowsColumn(int column);
