#pragma once
// The operator's web content lists for the news-table windows: news, comments, questions with their
// answers, strategy services and the analysts' monthly report. One request record, one blocking
// request on the caller's (worker) thread, and on success one message 1054 sent to the fetcher's
// window with wParam the request and lParam a new WebListResult the window owns and deletes. A
// reply that does not parse, or whose code refuses it, sends nothing.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <memory>
#include <vector>

namespace web_lists {

constexpr UINT kResultMessage = WM_USER + 30; // 1054
constexpr WORD kNewsResultKind = 769;

enum ListKind : WORD {
    News = 0,
    NewsToo = 1,
    Comments = 2,
    Questions = 3,
    StrategyServices = 4,
    MonthlyReport = 5
};
constexpr WORD kAppendItems = 1; // any other insertion mode puts each item in front

} // namespace web_lists

// Made and owned by the news-table window that asks.
struct WebListRequest {
    WORD kind = 0;
    int page = 0;
    WORD insertMode = 0;
    CString unionId; // strategy services only
};

// The records of the lists; every field is text.
struct WebListItem {
    virtual ~WebListItem() = default;
};

// A news or comment entry; a comment's id is its article id, its time the date, its type empty.
struct NewsListItem : WebListItem {
    CString id;
    CString title;
    CString time;
    CString newsType;
};

struct QuestionListItem : WebListItem {
    CString userName;
    CString question;
    CString askedAt;
    CString questionId;
    CString analystName;
    CString answer;
    CString answeredAt;
    CString analystId;
};

struct StrategyServiceItem : WebListItem {
    CString analystName;
    CString serviceTypeName;
    CString effectiveTime;
    CString expiryTime;
    CString analystId;
};

struct MonthlyReportItem : WebListItem {
    CString analystName;
    CString headImage;
    CString serviceCount;
    CString stars;
    CString analystId;
    CString profitSummary;
    CString month;
};

// The kind (769 for news, 0 for the other lists) and the list, which the record owns; items are
// read as the list's own type by the request's kind.
struct WebListResult {
    WORD kind = 0;
    std::vector<std::unique_ptr<WebListItem>> items;
};

class CWebListFetcher {
public:
    // Reads the five addresses of "urlconfig.ini" [xinwen]; the window is set by the owner.
    CWebListFetcher();

    // One request of the request's kind (outside 0 to 5 nothing) and, on success, one message 1054.
    void Fetch(WebListRequest* pRequest, const CString& strQuery);

    // The reply's list, or null when the reply sends nothing.
    static std::unique_ptr<WebListResult> ParseReply(const WebListRequest& request, const CString& strReply);

    HWND m_hWnd = nullptr;
    CString m_strNewsList;
    CString m_strCommentList;
    CString m_strQuestionList;
    CString m_strStrategyServices;
    CString m_strMonthlyReport;
};

// The news-table windows know the fetcher by these names too.
using NewsWebClient = CWebListFetcher;
using NewsPageRequest = WebListRequest;
