#pragma once
// The news table window: the skinned side window of the news page. Its left tab lists the news of
// one news column and the comments of one market, its right tab the questions and answers of that
// market and the signed-in user's strategy orders. Lists come page by page from the web content
// client on the window's worker; a click opens the entry in the news web pop-up (answers in the
// system browser). It also shows the news the news flash pushes, follows the white or black colour
// scheme, and folds to a strip of its host's splitter ([NewTable] ShowHide). Its layout is
// "NewTable.xml" with the item templates beside it in the skin folder.
#include "lmr/info/news/tables/news_side_wnd.h"

namespace DuiLib {
class CTabLayoutUI;
} // namespace DuiLib

// An analyst's picture to fetch: the address, and the local file once it is there.
struct AvatarJob {
    CString id;
    CString url;
    HWND window = nullptr;
};

class CNewTableWnd : public CNewsSideWnd {
public:
    static constexpr char kLayout[] = "NewTable.xml";
    static constexpr char kAnswerLayout[] = "AnswerListItem.xml";
    static constexpr char kNoOrderLayout[] = "UserNoOrder.xml";
    static constexpr char kAnalystLayout[] = "AnalystItem.xml";
    static constexpr UINT kAvatarMessage = 1027;
    static constexpr char kShownSection[] = "NewTable";
    static constexpr UINT_PTR kRefreshTimer = 100;
    static constexpr UINT kRefreshMillis = 120000;
    static constexpr UINT_PTR kOrdersTimer = 101;
    static constexpr UINT kOrdersMillis = 1000;
    // The "暂无数据！" entry of the news and comments lists stands in the time column.
    static constexpr int kNoDataColumn = 1;
    // The orders list's states.
    enum OrderState { kOrdersShown = 1, kOrdersLoading = 2, kNotSignedIn = 3, kNoOrders = 4 };

    CNewTableWnd();
    ~CNewTableWnd() override;

    void ShowPushedNews();
    void RefitTitles();
    // Only inside the news page does the window fold its host's splitter.
    void UpdateLayout() override;
    // An instrument's or tab text's news column, or a market's comments and questions.
    void SetCode(const CString& text, bool isInstrument);

    int GetNewsColumn() const { return m_newsColumn; }
    int GetCommentColumn() const { return m_commentColumn; }
    int GetQuestionType() const { return m_questionType; }
    int GetNewsPage() const { return m_newsPage; }
    int GetOrderState() const { return m_orderState; }
    DuiLib::CListUI* GetCommentList() const { return m_commentList; }
    DuiLib::CListUI* GetAnswerList() const { return m_answerList; }
    DuiLib::CListUI* GetOrderList() const { return m_orderList; }
    DuiLib::CListUI* GetAnalystList() const { return m_analystList; }
    int GetAnalystState() const { return m_analystState; }
    // The local file of an analyst's picture: the skin folder's "portrait\" and a name made from the
    // address's digest, so no address names a path of its own.
    static CString AvatarFile(const CString& url);
    // The width answer texts wrap at, the same for every window: computed once.
    static int AnswerTextWidth(DuiLib::CListUI* answers);

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CNewTableWnd"; }
    bool HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCreate() override;
    bool BuildQuery(const NewsTableRequest& request, CString& query) const override;
    void OnResult(const NewsTableRequest* request, const WebListResult* result) override;
    void ApplyOwnTheme(bool white) override;

private:
    void FindControls();
    void OnTimer(UINT_PTR id);
    void Queue(web_lists::ListKind kind, int page, bool refresh, const CString& text = CString());
    void Refresh(bool refresh, bool withAnswers);
    bool IsShownByCurrentPage() const;
    void Unfold();
    void SetInstrument(const CString& text);
    void SetMarket(const CString& code);
    // Fills, one per list.
    void FillComments(const NewsTableRequest& request, const WebListResult& result);
    void FillAnswers(const NewsTableRequest& request, const WebListResult& result);
    void FillOrders(const WebListResult& result);
    void FillAnalysts(const WebListResult& result);
    void AddAnalystItem(const MonthlyReportItem& entry);
    void OnAvatar(const AvatarJob& job);
    void AddAnswerItem(const QuestionListItem& entry, bool onTop);
    void PutAnswerEmptyItem();
    void LoadOrders();
    void ShowOrderNotice(bool signedIn);
    // Notifications.
    void OnOptionSelected(DuiLib::CControlUI* option);
    void OnButtonDown(DuiLib::CControlUI* button);
    void OnListScrolled(DuiLib::CControlUI* list);
    void OnItemClicked(DuiLib::CControlUI* item);
    DuiLib::CListUI* ListOf(DuiLib::CControlUI* item) const;
    void ColourItem(DuiLib::CControlUI* item, bool white);

    int m_commentsShown = 0;
    CString m_defaultAvatar;
    DuiLib::CListUI* m_commentList = nullptr;
    DuiLib::CListUI* m_answerList = nullptr;
    DuiLib::CListUI* m_orderList = nullptr;
    DuiLib::CListUI* m_analystList = nullptr;
    DuiLib::CTabLayoutUI* m_leftTab = nullptr;
    DuiLib::CTabLayoutUI* m_rightTab = nullptr;
    DuiLib::CControlUI* m_refreshButton = nullptr;
    NewsTableWorker<AvatarJob> m_avatarWorker;
    int m_newsPage = -1;
    int m_commentPage = -1;
    int m_answerPage = -1;
    // Read by the worker when it builds a query.
    std::atomic<int> m_newsColumn{-1};
    std::atomic<int> m_commentColumn{-1};
    std::atomic<int> m_questionType{-1};
    CString m_orderUser;
    int m_orderState = 0;
    int m_analystState = 0;
};
