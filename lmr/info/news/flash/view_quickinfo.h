#pragma once
// The news-flash list: one page of news, newest first, in an embedded browser over the whole
// window. The first page comes from the news-catch service on a worker; pushed flashes then go to
// the top (a new one highlighted for ten seconds), changes redraw their block, withdrawals remove
// it, and further pages are appended on request. The page is written once to "Setting\quickinfo.htm"
// and afterwards changed in place, block n of the page being entry n of the lists in the order
// pushed, first page, further pages.
#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/news/flash/quick_info_fetcher.h"
#include "platform/window/wnd.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CHtmlViewCtrl;

enum : UINT {
    QIM_INSERT_HTML = 3014,
    QIM_UPDATE_BLOCK = 3015,
    QIM_LOAD_MORE = 3017,
    QIM_FLASH_NEWS = 3018,
};

// The colours of the list, by colour template.
struct QuickInfoTheme {
    const char* text;
    const char* important;
    const char* highlight;
    const char* background;
    const char* name;
    const char* scrollFace;
    const char* scrollShade;
    const char* scrollArrow;
    const char* scrollTrack;
};

class CViewQuickinfo : public CWnd {
public:
    static constexpr UINT kControlId = 2000;
    static constexpr UINT_PTR kHighlightTimer = 10001;
    static constexpr UINT kHighlightMillis = 10000;
    static constexpr int64_t kLoadMoreGapSeconds = 2;
    static constexpr int64_t kOldestCursorSeconds = 604800;
    enum Position { kAtEnd = 2, kAtStart = 3 };
    enum ListMode { kFirstPage = 1, kMorePage = 2, kPushed = 3 };
    enum RenderMode { kAppend = 1, kPlain = 3, kHighlighted = 4 };

    CViewQuickinfo();
    ~CViewQuickinfo() override;

    bool CreateIn(CWnd* parent);

    void AddEntry(const FlashNewsRecord& record, int mode);
    void RenderItem(FlashNewsItem& record, int mode);
    BOOL InsertPageHtml(int position);
    BOOL UpdateBlock(int operation);
    BOOL LoadMore();
    BOOL OnFlashNews(const FlashNewsRecord& record);
    void FindPushedEntry(const FlashNewsItem& record);
    void BuildPage();
    void Reload();
    void ApplyTheme();
    bool IsCursorTooOld(int64_t now) const;

    const QuickInfoTheme& Theme() const { return *m_theme; }
    const CString& Cursor() const { return m_cursor; }
    const CString& PagePath() const { return m_pagePath; }
    CHtmlViewCtrl* HtmlCtrl() const { return m_htmlCtrl; }
    bool IsFetching() const { return m_worker.joinable(); }
    size_t EntryCount() const { return m_pushed.size() + m_firstPage.size() + m_morePage.size(); }

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnInsertHtml(WPARAM wParam, LPARAM position);
    LRESULT OnUpdateBlock(WPARAM wParam, LPARAM operation);
    LRESULT OnLoadMore(WPARAM wParam, LPARAM lParam);
    LRESULT OnFlashNewsMessage(WPARAM wParam, LPARAM record);
    LRESULT OnFetchedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();

private:
    struct Fetched {
        NewsPage page;
        int mode;
    };
    void CreateHtmlCtrl();
    void StartFetch(int mode);
    void OnFetched();
    void OnHighlightEnds();
    void RedrawNewest();
    void LeaveRegistry();
    CString CurrentTemplate() const;

    CString m_cursor;
    CString m_body;
    CString m_pagePath;
    int64_t m_lastLoadRequest = 0;
    int64_t m_lastLoadDone = 0;
    bool m_highlighted = false;
    int m_targetIndex = 0;
    bool m_found = false;
    const QuickInfoTheme* m_theme;
    CString m_appliedTemplate;
    std::deque<FlashNewsRecord> m_pushed;
    std::vector<FlashNewsRecord> m_firstPage;
    std::vector<FlashNewsRecord> m_morePage;
    std::unique_ptr<QuickInfoFetcher> m_fetcher;
    CHtmlViewCtrl* m_htmlCtrl = nullptr;
    // One fetch at a time runs on the worker; its page waits here for the window to take it.
    std::thread m_worker;
    std::mutex m_fetchedLock;
    std::optional<Fetched> m_fetched;

    DECLARE_MESSAGE_MAP()
};

// A list view in the parent's window, registered with the news-flash service (made when needed).
CViewQuickinfo* CreateQuickInfoView(CWnd* parent);
