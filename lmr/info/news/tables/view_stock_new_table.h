#pragma once
// The instrument news view: the page view beside (or under) a quote chart that hosts the instrument
// news window and hands it the news column of the page's instrument ("KeyCode.ini").
#include "lmr/info/news/tables/news_host_views.h"
#include "lmr/info/news/tables/stock_new_table_wnd.h"

class CViewStockNewTable : public CNewsHostView<CViewStockNewTable, CStockNewTableWnd> {
    DECLARE_DYNCREATE(CViewStockNewTable)
public:
    // Pixels the instrument news window keeps for the time column.
    static constexpr int kTimeColumnWidth = 182;
    static constexpr UINT kRefreshMillis = 120000;

    CViewStockNewTable();

    void OnInitialUpdate() override;
    int OnLinkedCodeChanged(const CodeInfo* code, int word) override;

    // Pixels the titles may take of a view cx wide.
    static int TitleRoom(int cx);
};

// True when the active page frame's current page is a quote page (or sits two windows inside one)
// whose instrument news view shows the column.
bool StockNewsPageShowsColumn(int column);
