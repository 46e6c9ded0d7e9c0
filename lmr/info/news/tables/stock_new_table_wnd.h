#pragma once
// The instrument news window: the skinned side window beside the quote chart that lists the news of
// the current instrument's news column, page by page from the web content client on a worker, with
// the news the news flash pushes. Its layout is "StockNewTable.xml" of the skin folder; it folds to
// a strip of its host's splitter and keeps that state in [StockNew] ShowHide.
#include "lmr/info/news/tables/news_page_worker.h"

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

class CWnd;
namespace DuiLib {
class CListUI;
class CControlUI;
} // namespace DuiLib

class CStockNewTableWnd : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    static constexpr char kLayout[] = "StockNewTable.xml";
    static constexpr char kShownSection[] = "StockNew";
    static constexpr UINT_PTR kRefreshTimer = 101;

    CStockNewTableWnd();
    ~CStockNewTableWnd() override;

    void ApplyTheme();
    void ShowPushedNews();
    void RefitTitles();
    void UpdateLayout();
    void SetColumn(int column);

    void SetHostView(CWnd* view) { m_hostView = view; }
    void SetTitleWidth(int width) { m_titleWidth = width; }
    int GetTitleWidth() const { return m_titleWidth; }
    int GetColumn() const { return m_column; }
    int GetPage() const { return m_page; }
    bool IsExpanded() const { return m_expanded != 0; }
    DuiLib::CListUI* GetNewsList() const { return m_newsList; }
    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    NewsWebClient& GetWebClient() { return m_client; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CStockNewTableWnd"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnCreate();
    void OnResult(const NewsTableRequest* request, const WebListResult* result);
    void Refresh();
    void QueuePage(int page);
    void Fold();
    void ToggleExpanded();
    void OnScroll();
    void OnItemClick(DuiLib::CControlUI* item);
    bool BuildQuery(const NewsTableRequest& request, CString& query) const;

    DuiLib::CPaintManagerUI m_pm;
    DuiLib::CListUI* m_newsList = nullptr;
    DuiLib::CControlUI* m_showButton = nullptr;
    DuiLib::CControlUI* m_showButtonEx = nullptr;
    DuiLib::CControlUI* m_market = nullptr;
    DuiLib::CControlUI* m_newsButton = nullptr;
    // Read by the worker when it builds a query.
    std::atomic<int> m_column{-1};
    CString m_theme;
    int m_expanded = 0;
    NewsWebClient m_client;
    NewsPageWorker m_worker;
    int m_page = -1;
    CWnd* m_hostView = nullptr;
    int m_titleWidth = -1;
};
