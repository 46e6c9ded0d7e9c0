#pragma once
// The instrument news window: the skinned side window beside the quote chart that lists the news of
// the current instrument's news column, page by page from the web content client on a worker, with
// the news the news flash pushes. Its layout is "StockNewTable.xml" of the skin folder; it folds to
// a strip of its host's splitter and keeps that state in [StockNew] ShowHide.
#include "lmr/info/news/tables/news_side_wnd.h"

class CStockNewTableWnd : public CNewsSideWnd {
public:
    static constexpr char kLayout[] = "StockNewTable.xml";
    static constexpr char kShownSection[] = "StockNew";
    static constexpr UINT_PTR kRefreshTimer = 101;

    CStockNewTableWnd();
    ~CStockNewTableWnd() override;

    void ShowPushedNews();
    void RefitTitles();
    void SetColumn(int column);

    int GetColumn() const { return m_column; }
    int GetPage() const { return m_page; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CStockNewTableWnd"; }
    bool HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCreate() override;
    bool BuildQuery(const NewsTableRequest& request, CString& query) const override;
    void OnResult(const NewsTableRequest* request, const WebListResult* result) override;
    void ApplyOwnTheme(bool white) override;

private:
    void Refresh();
    void QueuePage(int page);
    void Fold();
    void OnScroll();
    void OnItemClick(DuiLib::CControlUI* item);

    DuiLib::CControlUI* m_market = nullptr;
    DuiLib::CControlUI* m_newsButton = nullptr;
    // Read by the worker when it builds a query.
    std::atomic<int> m_column{-1};
    int m_page = -1;
};
