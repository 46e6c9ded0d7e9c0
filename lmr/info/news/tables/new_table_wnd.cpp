/*
 * Runs the side window that shows news, comments, answers, orders and analysts next to a news
 * page. SetCode picks the columns for a market or an instrument, Queue hands requests to a worker,
 * BuildQuery turns each into a query string, and OnResult puts the answer into the matching list.
 * The column numbers are atomics, and -1 means that there is nothing to ask for. A second worker
 * fetches portraits and posts each one back to the window as a message. List controls are looked
 * up once in OnCreate and may be null if the layout lacks them.
 */
#include "lmr/info/news/tables/new_table_wnd.h"

#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/news/flash/html_view_ctrl.h"
#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_look.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/view_news_parent_page.h"
#include "lmr/tables/process_texts.h"

#include "lmr/frame/update/url_file_download.h"
#include "lmr/info/news/tables/news_table_look.h"

#include "common/config/md5_context.h"
#include "platform/base/file_functions.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/layouts.h"
#include "platform/skin/list.h"
#include "platform/skin/skin_log.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

// Ties a market code to the numbers its queries carry: HJ asks for questions with type_id=5 and
// for comments with col=103.
struct MarketLists {
    const char* code;
    int questionType;
    int commentColumn;
};
constexpr MarketLists kMarketLists[] = {
    {"WH", 6, 102}, {"HJ", 5, 103}, {"YY", 7, 107}, {"QH", 9, 112}, {"GZ", 21, 111}, {"WP", 8, 106},
};
// Passed to the download as its size limit, 2097152 bytes.
constexpr size_t kLargestAvatar = 2 * 1024 * 1024;
// The market whose comments and questions are not offered.
constexpr char kNoCommentsMarket[] = "YH";

// The avatar worker's task: a web picture into its local file, then a copy of the job to the window.
void FetchAvatar(AvatarJob& job) {
    // Anything that is not a web address is dropped without a message, so the list keeps the
    // picture it has.
    if (job.url.Find('/') < 0 || !IsWebAddress(job.url))
        return;
    const CString file = CNewTableWnd::AvatarFile(job.url);
    if (!DownloadUrlToFile(job.url, file, kLargestAvatar))
        return;
    // The job belongs to the worker, so the window gets its own heap copy, with the web address
    // replaced by the local file. Ownership passes with a successful post; after a failed one
    // nobody else would free it.
    auto* copy = new AvatarJob(job);
    copy->url = file;
    if (!::PostMessage(job.window, CNewTableWnd::kAvatarMessage, 0, reinterpret_cast<LPARAM>(copy)))
        delete copy;
}

// The interface pointer is cast unchecked, so kind must name the class given as T. An unknown
// control name gives null.
template <typename T> T* Find(DuiLib::CPaintManagerUI& manager, LPCSTR name, LPCSTR kind) {
    DuiLib::CControlUI* control = manager.FindControl(name);
    return control == nullptr ? nullptr : static_cast<T*>(control->GetInterface(kind));
}
} // namespace

CNewTableWnd::CNewTableWnd() : CNewsSideWnd(kShownSection), m_avatarWorker(FetchAvatar) {}

CNewTableWnd::~CNewTableWnd() {
    Close();
    // A job still running when the window is gone finds its post failing and frees its own copy.
    m_avatarWorker.Stop();
}

bool CNewTableWnd::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_TIMER) {
        OnTimer(static_cast<UINT_PTR>(wParam));
    } else if (message == kAvatarMessage) {
        // Takes over the copy made by FetchAvatar, so it is freed on every path. Timer messages
        // are acted on but reported as not handled, which leaves them open to further processing.
        std::unique_ptr<AvatarJob> job(reinterpret_cast<AvatarJob*>(lParam));
        if (job != nullptr)
            OnAvatar(*job);
        result = 0;
        return true;
    }
    return false;
}

bool CNewTableWnd::OnCreate() {
    const CString skinFolder = DuiLib::CPaintManagerUI::GetInstancePath() + "skin";
    // The layout must be built first, because FindControls looks the controls up by name in it.
    if (!BuildSkinnedWindow(m_pm, m_hWnd, kLayout, this))
        return false;
    m_worker.Start();
    m_avatarWorker.Start();
    ::CreateDirectory(skinFolder + "\\portrait", nullptr);
    m_client.m_hWnd = m_hWnd;
    m_defaultAvatar = skinFolder + "\\Default_Grayjpg.jpg";
    FindControls();
    ReadFoldState();
    ::SetTimer(m_hWnd, kOrdersTimer, kOrdersMillis, nullptr);
    // Creation fails without the news list. The comment, answer and analyst lists may be missing
    // and are tested before use.
    return m_newsList != nullptr;
}

void CNewTableWnd::FindControls() {
    m_newsList = Find<DuiLib::CListUI>(m_pm, "Newslist", "List");
    m_commentList = Find<DuiLib::CListUI>(m_pm, "Commentlist", "List");
    m_answerList = Find<DuiLib::CListUI>(m_pm, "AnswerList", "List");
    m_orderList = Find<DuiLib::CListUI>(m_pm, "UserOrderList", "List");
    m_analystList = Find<DuiLib::CListUI>(m_pm, "AnalystList", "List");
    m_leftTab = Find<DuiLib::CTabLayoutUI>(m_pm, "Lefttab", "TabLayout");
    m_rightTab = Find<DuiLib::CTabLayoutUI>(m_pm, "Righttab", "TabLayout");
    FindFoldButtons();
    m_refreshButton = m_pm.FindControl("Refresh");
}

// The refresh timer asks for comments again but not for answers. The orders timer works as a check
// for a changed login: it loads only while the second right-hand tab is open and the logged-in id
// differs from m_orderUser.
void CNewTableWnd::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer) {
        Refresh(true, false);
    } else if (id == kOrdersTimer && m_rightTab != nullptr && m_rightTab->GetCurSel() == 1 &&
               LoginUnionId() != m_orderUser) {
        LoadOrders();
    }
}

// False means that no request should be made. The monthly report has an empty query and still
// returns true, so callers must go by the result and not by the text.
bool CNewTableWnd::BuildQuery(const NewsTableRequest& request, CString& query) const {
    switch (request.kind) {
    case web_lists::News:
        if (m_newsColumn == -1)
            return false;
        // The column is read now and not taken from the request. Column 102, page 1, with the
        // broadcast column hidden gives "col=102&num=10&page=1&exceptCol=1".
        query.Format("col=%d&num=10&page=%d&exceptCol=%d", m_newsColumn.load(), request.page,
                     IsBroadcastColumnShown() ? 0 : 1);
        return true;
    case web_lists::Comments:
        if (m_commentColumn == -1)
            return false;
        query.Format("col=%d&num=10&page=%d", m_commentColumn.load(), request.page);
        return true;
    case web_lists::Questions:
        if (m_questionType == -1)
            return false;
        query.Format("type_id=%d&page=%d&is_answer=1", m_questionType.load(), request.page);
        return true;
    case web_lists::StrategyServices:
        if (request.unionId.IsEmpty())
            return false;
        query.Format("unionId=%s", request.unionId.GetString());
        return true;
    case web_lists::MonthlyReport:
        query.Empty();
        return true;
    default:
        return false;
    }
}

void CNewTableWnd::Queue(web_lists::ListKind kind, int page, bool refresh, const CString& text) {
    NewsTableRequest request;
    request.kind = kind;
    request.page = page;
    request.insertMode = refresh ? web_lists::kAppendItems : 0;
    request.unionId = text;
    // Remembers the column a news request was made for, so that OnResult can recognise a late
    // answer.
    request.key = kind == web_lists::News ? m_newsColumn.load() : -1;
    m_worker.Queue(request);
}

void CNewTableWnd::OnResult(const NewsTableRequest* request, const WebListResult* result) {
    if (request == nullptr || result == nullptr)
        return;
    switch (request->kind) {
    case web_lists::News:
        // An answer for a column the user has since left is dropped: a request keyed 102 does
        // nothing once m_newsColumn is 103.
        if (m_newsList != nullptr && request->key == m_newsColumn)
            news_items::FillNews(m_newsList, *result, m_titleWidth, kNoDataColumn);
        break;
    case web_lists::Comments:
        FillComments(*request, *result);
        break;
    case web_lists::Questions:
        FillAnswers(*request, *result);
        break;
    case web_lists::StrategyServices:
        // Orders are shown only to the login they were asked for, so a change of user while the
        // request runs cannot show the previous user's orders.
        if (request->unionId == LoginUnionId())
            FillOrders(*result);
        break;
    case web_lists::MonthlyReport:
        FillAnalysts(*result);
        break;
    default:
        break;
    }
}

bool CNewTableWnd::IsShownByCurrentPage() const {
    return m_hostView != nullptr && NewsParentPageShowsColumn(m_newsColumn);
}

// Asks for the first page only, and for nothing while the host page does not show the current
// column.
void CNewTableWnd::Refresh(bool refresh, bool withAnswers) {
    if (!IsShownByCurrentPage())
        return;
    if (m_commentColumn != -1 && m_commentsShown != 0)
        Queue(web_lists::Comments, 1, refresh);
    if (withAnswers && m_questionType != -1)
        Queue(web_lists::Questions, 1, refresh);
}

void CNewTableWnd::SetCode(const CString& text, bool isInstrument) {
    if (text.IsEmpty())
        return;
    if (isInstrument)
        SetInstrument(text);
    else
        SetMarket(text);
}

void CNewTableWnd::SetInstrument(const CString& text) {
    if (m_newsList == nullptr)
        return;
    const int column = NewsColumnOfKey(text);
    m_newsList->RemoveAll();
    if (column == kNoNewsColumn) {
        news_items::PutNoDataEntry(m_newsList, kNoDataColumn);
        return;
    }
    news_items::PutWaitingEntry(m_newsList, m_pm, true);
    m_newsPage = 1;
    // Must be set before Queue, which copies it into the request's key, and before Refresh, which
    // tests whether the page shows this column.
    m_newsColumn = column;
    Queue(web_lists::News, 1, false);
    Refresh(false, true);
    ReadFoldState();
    UpdateLayout();
}

// Queues nothing itself: the numbers set here are used by the next Refresh, from SetInstrument or
// from the timer. Setting the timer again under the same id restarts it and does not add a second
// one.
void CNewTableWnd::SetMarket(const CString& code) {
    // A code that is not in the table leaves both numbers as they were.
    for (const MarketLists& market : kMarketLists) {
        if (code == market.code) {
            m_questionType = market.questionType;
            m_commentColumn = market.commentColumn;
        }
    }
    ::SetTimer(m_hWnd, kRefreshTimer, kRefreshMillis, nullptr);
    if (m_commentList == nullptr || m_answerList == nullptr)
        return;
    if (code == kNoCommentsMarket) {
        news_items::PutNoDataEntry(m_commentList, kNoDataColumn);
        PutAnswerEmptyItem();
        return;
    }
    news_items::PutWaitingEntry(m_commentList, m_pm, true);
    // A count above one means that entries other than the waiting one are there, so the list is
    // cleared and starts again from page 1.
    if (m_commentList->GetCount() > 1) {
        m_commentList->RemoveAll();
        m_commentPage = 1;
        news_items::PutWaitingEntry(m_commentList, m_pm, true);
    }
    // A single entry is left alone. Three answers, for example, are cleared and replaced by the
    // waiting entry.
    if (m_answerList->GetCount() == 0) {
        news_items::PutWaitingEntry(m_answerList, m_pm, false);
    } else if (m_answerList->GetCount() > 1) {
        m_answerList->RemoveAll();
        m_answerPage = 1;
        news_items::PutWaitingEntry(m_answerList, m_pm, false);
    }
}

void CNewTableWnd::ShowPushedNews() {
    if (m_newsList == nullptr)
        return;
    // Has to be read before the pushed news is added, since adding changes the count.
    const bool wasEmpty =
        m_newsList->GetCount() == 0 || news_items::HoldsOnly(m_newsList, news_items::kLoading);
    // AddPushedNews stands first because it does the work: behind the other conditions it would be
    // skipped whenever the list already had entries or was unfolded.
    if (news_items::AddPushedNews(m_newsList, LatestFlashNews(), m_newsColumn, m_titleWidth) && wasEmpty &&
        m_expanded == 0) {
        // Shown for the news that came; the stored state stays the user's.
        m_expanded = 1;
        UpdateLayout();
    }
}

void CNewTableWnd::RefitTitles() {
    if (m_newsList != nullptr)
        news_items::RefitTitles(m_newsList, m_titleWidth);
    if (m_commentList != nullptr)
        news_items::RefitTitles(m_commentList, m_titleWidth);
}

// Outside a news parent page the call does nothing, though callers have already changed
// m_expanded.
void CNewTableWnd::UpdateLayout() {
    if (IsInNewsParentPage(m_hostView))
        CNewsSideWnd::UpdateLayout();
}

void CNewTableWnd::Unfold() {
    if (m_expanded != 0)
        return;
    m_expanded = 1;
    UpdateLayout();
}

CString CNewTableWnd::AvatarFile(const CString& url) {
    CString extension = ".jpg";
    const int dot = url.ReverseFind('.');
    const int slash = url.ReverseFind('/');
    // The dot must come after the last slash, or the dot in a host name would pass for an
    // extension. "pics/face.PNG" keeps .png, while "a.b/face" and endings not listed here get
    // .jpg.
    if (dot > slash) {
        const CString given = url.Mid(dot).MakeLower();
        if (given == ".png" || given == ".gif" || given == ".bmp" || given == ".jpeg")
            extension = given;
    }
    // The hash of the address gives a valid file name, and the same address leads to the same file
    // each time.
    return DuiLib::CPaintManagerUI::GetInstancePath() + "skin\\portrait\\" + MD5String(url) + extension;
}

void CNewTableWnd::OnAvatar(const AvatarJob& job) {
    // By now job.url holds the local file, and the row is found by the analyst id stored as its
    // user data.
    if (m_analystList != nullptr)
        m_analystList->SetPictureByUserData(job.id, "AnalyImage", job.url);
}
