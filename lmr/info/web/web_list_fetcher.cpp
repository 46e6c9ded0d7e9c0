#include "lmr/info/web/web_list_fetcher.h"

#include "lmr/account/web_service_settings.h"
#include "lmr/info/web/json_members.h"

#include "common/config/text_codepage.h"
#include "common/config/web_http_request.h"
#include "common/config/web_request.h"
#include "platform/base/gbk.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

namespace web_lists {
namespace {

constexpr char kSection[] = "xinwen";
constexpr char kDataHost[] = "datahost";         // the operator's data service
constexpr char kAnalysisHost[] = "analysishost"; // the operator's analysis service
constexpr int kCodeOk = 200;
constexpr int kDefaultServiceTotal = 200;
constexpr int kBestRank = 6; // stars are 6 - rank
constexpr int kDateCut = 5;  // "2026-" or "12-20 " in front of what the lists show

// Profit summary keys of the monthly report, in the order they are written.
constexpr const char* kProfitKeys[] = {"原油", "白银", "国内金", "外汇", "黄金", "指数"};

// The byte offset of a GBK character in text from a character boundary, or -1.
int findCharacter(const CString& text, const char* character, int start = 0) {
    const std::string_view view(text.GetString(), static_cast<size_t>(text.GetLength()));
    const std::string_view wanted(character);
    for (size_t i = static_cast<size_t>(start); i < view.size(); i += platform::GbkCharLength(view, i)) {
        if (view.substr(i, wanted.size()) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// A short news item's title is its headline: the text inside a leading "【" "】", else the text
// before its first "；".
CString shortNewsTitle(CString title) {
    title.Remove(' ');
    const int open = findCharacter(title, "【");
    const int close = open == 0 ? findCharacter(title, "】", 2) : -1;
    if (close > 0)
        title = title.Mid(2, close - 2);
    else if (const int semicolon = findCharacter(title, "；"); semicolon > 0)
        title = title.Left(semicolon);
    return "[快讯] " + title;
}

void place(WebListResult& result, std::unique_ptr<WebListItem> item, bool append) {
    if (append)
        result.items.push_back(std::move(item));
    else
        result.items.insert(result.items.begin(), std::move(item));
}

// The reply's code member when it is an integer; a missing member refuses the reply when required.
bool codeAllows(const rapidjson::Document& reply, const char* name, int wanted, bool required) {
    const rapidjson::Value* code = JsonMember(reply, name);
    if (code == nullptr)
        return !required;
    return !code->IsInt() || code->GetInt() == wanted;
}

CString decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

CString withoutLead(const char* text) {
    const CString whole(text);
    return whole.GetLength() > kDateCut ? whole.Mid(kDateCut) : CString();
}

CString cutToLead(const char* text) {
    const CString whole(text);
    return whole.GetLength() > kDateCut ? whole.Left(kDateCut) : whole;
}

// The data service's news and comment lists: a reply without a zero code or without data is refused;
// each entry that has its id member gives an item with that id and its title, which finish completes
// from the entry.
std::unique_ptr<WebListResult> parseDataServiceList(const rapidjson::Document& reply, const char* idKey,
                                                    const char* titleKey, bool append,
                                                    void (*finish)(const rapidjson::Value&, NewsListItem&)) {
    if (!codeAllows(reply, "code", 0, true) || JsonMember(reply, "data") == nullptr)
        return nullptr;
    auto result = std::make_unique<WebListResult>();
    const rapidjson::Value* data = JsonArray(reply, "data");
    if (data == nullptr)
        return result;
    for (const rapidjson::Value& entry : data->GetArray()) {
        if (JsonMember(entry, idKey) == nullptr)
            continue;
        auto item = std::make_unique<NewsListItem>();
        TakeJsonText(entry, idKey, item->id);
        TakeJsonText(entry, titleKey, item->title, true);
        finish(entry, *item);
        place(*result, std::move(item), append);
    }
    return result;
}

void finishNews(const rapidjson::Value& entry, NewsListItem& item) {
    TakeJsonText(entry, "PUBLISH_TIME", item.time);
    TakeJsonText(entry, "NEWS_TYPE", item.newsType);
    const char* isShort = JsonString(entry, "IsShortNews");
    if (isShort != nullptr && std::atoi(isShort) != 0)
        item.title = shortNewsTitle(item.title);
}

void finishComment(const rapidjson::Value& entry, NewsListItem& item) {
    item.title.Replace("&ldquo;", "“");
    item.title.Replace("&rdquo;", "”");
    if (const char* date = JsonString(entry, "create_date"))
        item.time = withoutLead(date);
}

std::unique_ptr<WebListResult> parseNews(const rapidjson::Document& reply) {
    auto result = parseDataServiceList(reply, "NewsID", "NEWS_TITLE", false, finishNews);
    if (result != nullptr)
        result->kind = kNewsResultKind;
    return result;
}

std::unique_ptr<WebListResult> parseComments(const rapidjson::Document& reply, bool append) {
    return parseDataServiceList(reply, "article_id", "article_title", append, finishComment);
}

// Question texts stay UTF-8, as the answer list measures and draws them; the anonymous asker is
// named in UTF-8 with them.
std::unique_ptr<WebListResult> parseQuestions(const rapidjson::Document& reply, bool append) {
    if (!codeAllows(reply, "resultCode", kCodeOk, false))
        return nullptr;
    const rapidjson::Value* list = JsonArray(reply, "list");
    if (list == nullptr || list->Empty())
        return nullptr;
    auto result = std::make_unique<WebListResult>();
    for (const rapidjson::Value& entry : list->GetArray()) {
        const rapidjson::Value* user = JsonMember(entry, "user");
        if (user == nullptr || JsonMember(*user, "userName") == nullptr)
            continue;
        auto item = std::make_unique<QuestionListItem>();
        TakeJsonText(*user, "userName", item->userName);
        if (const char* name = JsonString(*user, "userName"); name != nullptr && *name == '\0')
            item->userName = platform::GbkToUtf8("匿名").c_str();
        TakeJsonText(entry, "question", item->question);
        if (const char* asked = JsonString(entry, "createTime"))
            item->askedAt = cutToLead(asked);
        int questionId = 0;
        if (JsonInt(entry, "questionId", questionId))
            item->questionId = decimal(questionId);
        if (const rapidjson::Value* analysis = JsonMember(entry, "analysis"))
            TakeJsonText(*analysis, "realName", item->analystName);
        TakeJsonText(entry, "answer", item->answer);
        if (const char* answered = JsonString(entry, "updateTime"))
            item->answeredAt = cutToLead(answered);
        TakeJsonText(entry, "analId", item->analystId);
        place(*result, std::move(item), append);
    }
    return result;
}

std::unique_ptr<WebListResult> parseStrategyServices(const rapidjson::Document& reply) {
    int code = 0;
    if (!JsonInt(reply, "resultCode", code) || code != kCodeOk)
        return nullptr;
    int total = kDefaultServiceTotal;
    JsonInt(reply, "resultDataTotal", total);
    auto result = std::make_unique<WebListResult>();
    const rapidjson::Value* list = JsonArray(reply, "list");
    if (total == 0 || list == nullptr)
        return result;
    for (const rapidjson::Value& entry : list->GetArray()) {
        auto item = std::make_unique<StrategyServiceItem>();
        TakeJsonText(entry, "realName", item->analystName, true);
        TakeJsonText(entry, "typeName", item->serviceTypeName, true);
        TakeJsonText(entry, "effectiveTime", item->effectiveTime);
        TakeJsonText(entry, "expiredTime", item->expiryTime);
        TakeJsonText(entry, "analId", item->analystId);
        place(*result, std::move(item), false);
    }
    return result;
}

CString profitSummary(const rapidjson::Value& entry) {
    CString summary;
    const rapidjson::Value* profits = JsonMember(entry, "profitSumMap");
    if (profits == nullptr)
        return summary;
    for (const char* key : kProfitKeys) {
        const std::string utf8Key = platform::GbkToUtf8(key);
        if (const char* value = JsonString(*profits, utf8Key.c_str())) {
            CString part;
            part.Format("%s %s  ", key, value);
            summary += part;
        }
    }
    return summary;
}

std::unique_ptr<WebListResult> parseMonthlyReport(const rapidjson::Document& reply) {
    int code = 0;
    const rapidjson::Value* list = JsonArray(reply, "list");
    if (!JsonInt(reply, "resultCode", code) || code != kCodeOk || list == nullptr)
        return nullptr;
    auto result = std::make_unique<WebListResult>();
    const CString month = CTime::GetCurrentTime().Format("%Y-%m");
    for (const rapidjson::Value& entry : list->GetArray()) {
        auto item = std::make_unique<MonthlyReportItem>();
        if (const rapidjson::Value* analysis = JsonMember(entry, "analysis")) {
            TakeJsonText(*analysis, "realName", item->analystName, true);
            int rank = 0;
            if (JsonInt(*analysis, "rank", rank))
                item->stars = decimal(kBestRank - rank);
            TakeJsonText(*analysis, "headImg", item->headImage);
            int services = 0;
            if (const rapidjson::Value* statistics = JsonMember(*analysis, "analysisStrategyStatistics");
                statistics != nullptr && JsonInt(*statistics, "serviceCount", services))
                item->serviceCount = decimal(services);
            TakeJsonText(*analysis, "analId", item->analystId);
        }
        item->month = month;
        item->profitSummary = profitSummary(entry);
        place(*result, std::move(item), false);
    }
    return result;
}

CString replyOf(const CString& address, WORD kind) {
    CString reply;
    if (address.IsEmpty())
        return reply;
    if (kind <= Comments)
        WebHttpRequest(address, CString(), &reply, FALSE, TRUE);
    else
        HttpRequest(address, CString(), reply, 0, CString(), kHttpSecure);
    return reply;
}

} // namespace
} // namespace web_lists

CWebListFetcher::CWebListFetcher()
    : m_strNewsList(WebServiceAddressOnHost(web_lists::kSection, "lmrNewsList", web_lists::kDataHost,
                                            "/Zhibo/lmrNewsList?")),
      m_strCommentList(WebServiceAddressOnHost(web_lists::kSection, "pinglunList", web_lists::kDataHost,
                                               "/Zhibo/pinglunList?")),
      m_strQuestionList(WebServiceAddressOnHost(web_lists::kSection, "typeAnswer", web_lists::kAnalysisHost,
                                                "/api/question/list?")),
      m_strStrategyServices(WebServiceAddressOnHost(
          web_lists::kSection, "PurchaseInfo", web_lists::kAnalysisHost, "/api/user/StrategyServiceList?")),
      m_strMonthlyReport(WebServiceAddressOnHost(web_lists::kSection, "ReportList", web_lists::kAnalysisHost,
                                                 "/api/strategy/monReport")) {}

void CWebListFetcher::Fetch(WebListRequest* pRequest, const CString& strQuery) {
    if (pRequest == nullptr || pRequest->kind > web_lists::MonthlyReport)
        return;
    const CString* bases[] = {&m_strNewsList,     &m_strNewsList,         &m_strCommentList,
                              &m_strQuestionList, &m_strStrategyServices, &m_strMonthlyReport};
    const CString& base = *bases[pRequest->kind];
    // An address missing from the settings sends nothing rather than asking a bare query.
    const CString address =
        base.IsEmpty() || pRequest->kind == web_lists::MonthlyReport ? base : base + strQuery;
    std::unique_ptr<WebListResult> result =
        ParseReply(*pRequest, web_lists::replyOf(address, pRequest->kind));
    // A window that is gone leaves the list to be freed here.
    if (result != nullptr && ::IsWindow(m_hWnd))
        ::SendMessage(m_hWnd, web_lists::kResultMessage, reinterpret_cast<WPARAM>(pRequest),
                      reinterpret_cast<LPARAM>(result.release()));
}

std::unique_ptr<WebListResult> CWebListFetcher::ParseReply(const WebListRequest& request,
                                                           const CString& strReply) {
    rapidjson::Document reply;
    if (!ParseJsonReply(strReply, reply))
        return nullptr;
    const bool append = request.insertMode == web_lists::kAppendItems;
    using namespace web_lists;
    switch (request.kind) {
    case News:
    case NewsToo:
        return parseNews(reply);
    case Comments:
        return parseComments(reply, append);
    case Questions:
        return parseQuestions(reply, append);
    case StrategyServices:
        return parseStrategyServices(reply);
    case MonthlyReport:
        return parseMonthlyReport(reply);
    default:
        return nullptr;
    }
}
