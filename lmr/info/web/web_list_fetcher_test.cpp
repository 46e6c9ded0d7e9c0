#include "lmr/info/web/web_list_fetcher.h"

#include "lmr/info/web/web_service_peer_test_support.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/gbk.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/wnd.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace web_lists;
using peers::HttpPeer;
using peers::HttpReply;

namespace {

std::string utf8(const char* gbk) {
    return platform::GbkToUtf8(gbk);
}

// A list's items as "field|field|..." lines.
std::vector<std::string> lines(const WebListRequest& request, const WebListResult& result) {
    std::vector<std::string> out;
    for (const auto& item : result.items) {
        std::string line;
        const auto join = [&line](std::initializer_list<const CString*> fields) {
            for (const CString* field : fields)
                line += (field == *fields.begin() ? "" : "|") + std::string(field->GetString());
        };
        switch (request.kind) {
        case News:
        case NewsToo:
        case Comments: {
            const auto& news = static_cast<const NewsListItem&>(*item);
            join({&news.id, &news.title, &news.time, &news.newsType});
            break;
        }
        case Questions: {
            const auto& q = static_cast<const QuestionListItem&>(*item);
            join({&q.userName, &q.question, &q.askedAt, &q.questionId, &q.analystName, &q.answer,
                  &q.answeredAt, &q.analystId});
            break;
        }
        case StrategyServices: {
            const auto& s = static_cast<const StrategyServiceItem&>(*item);
            join({&s.analystName, &s.serviceTypeName, &s.effectiveTime, &s.expiryTime, &s.analystId});
            break;
        }
        default: {
            const auto& m = static_cast<const MonthlyReportItem&>(*item);
            join({&m.analystName, &m.headImage, &m.serviceCount, &m.stars, &m.analystId, &m.profitSummary,
                  &m.month});
        }
        }
        out.push_back(line);
    }
    return out;
}

constexpr int kNothing = -1; // the reply sends no message

struct ParseCase {
    const char* name;
    WORD kind;
    WORD insertMode;
    std::string reply;
    int resultKind;
    std::vector<std::string> expected;
};

} // namespace

TEST(WebListFetcherParse, RepliesBecomeTheListsTheWindowsShow) {
    platform::testing::FakeClock clock; // 2026-03-02
    const std::string shortBracket = utf8("【央行 降准】 今日公布；详情");
    const std::string shortSemicolon = utf8("油价 上涨；后市看多");
    const std::string semicolonFirst = utf8("；开头");
    const ParseCase cases[] = {
        {"news comes in reverse order, short items by their headline",
         News,
         kAppendItems,
         R"({"code":0,"data":[{"NewsID":"1","NEWS_TITLE":")" + utf8("长文") +
             R"(","PUBLISH_TIME":"09:30","NEWS_TYPE":"2","IsShortNews":"0"},)"
             R"({"NewsID":"2","NEWS_TITLE":")" +
             shortBracket +
             R"(","IsShortNews":"1"},)"
             R"({"NewsID":"3","NEWS_TITLE":")" +
             shortSemicolon +
             R"(","IsShortNews":"2"},)"
             R"({"NewsID":"4","NEWS_TITLE":")" +
             semicolonFirst +
             R"(","IsShortNews":"1"},)"
             R"({"NEWS_TITLE":"no id"}]})",
         kNewsResultKind,
         {"4|[快讯] ；开头||", "3|[快讯] 油价上涨||", "2|[快讯] 央行降准||", "1|长文|09:30|2"}},
        {"news without code", News, 0, R"({"data":[{"NewsID":"1"}]})", kNothing, {}},
        {"news refused by its code", NewsToo, 0, R"({"code":3,"data":[]})", kNothing, {}},
        {"news with a data object", NewsToo, 0, R"({"code":"x","data":{}})", kNewsResultKind, {}},
        {"news without data", News, 0, R"({"code":0})", kNothing, {}},
        {"news of wrong types",
         News,
         0,
         R"({"code":0,"data":[{"NewsID":5,"NEWS_TITLE":[1]},7]})",
         kNewsResultKind,
         {"|||"}},
        {"comments appended in refresh mode",
         Comments,
         kAppendItems,
         R"({"code":0,"data":[{"article_id":"8","article_title":"&ldquo;a&rdquo;","create_date":"2026-03-01"},)"
         R"({"article_id":"9","create_date":"2026"}]})",
         0,
         {"8|“a”|03-01|", "9|||"}},
        {"comments in front otherwise",
         Comments,
         0,
         R"({"code":0,"data":[{"article_id":"8"},{"article_id":"9"}]})",
         0,
         {"9|||", "8|||"}},
        {"questions keep UTF-8 and name the anonymous",
         Questions,
         kAppendItems,
         R"({"resultCode":200,"list":[{"user":{"userName":""},"question":"q","createTime":"2026-03-01",)"
         R"("questionId":12,"analysis":{"realName":"r"},"answer":"a","updateTime":"03-0","analId":"7"},)"
         R"({"question":"no user"},{"user":{"userName":"u"},"questionId":"13"}]})",
         0,
         {utf8("匿名") + "|q|2026-|12|r|a|03-0|7", "u|||||||"}},
        {"questions refused by their code", Questions, 0, R"({"resultCode":500,"list":[{}]})", kNothing, {}},
        {"an empty question list", Questions, 0, R"({"list":[]})", kNothing, {}},
        {"strategy services with a zero total",
         StrategyServices,
         0,
         R"({"resultCode":200,"resultDataTotal":0,"list":[{"realName":"x"}]})",
         0,
         {}},
        {"strategy services without a total",
         StrategyServices,
         kAppendItems,
         R"({"resultCode":200,"list":[{"realName":")" + utf8("王") +
             R"(","typeName":"t","effectiveTime":"e",)"
             R"("expiredTime":"x","analId":"5"},{"realName":"b"}]})",
         0,
         {"b||||", "王|t|e|x|5"}},
        {"strategy services need the code",
         StrategyServices,
         0,
         R"({"resultCode":"200","list":[]})",
         kNothing,
         {}},
        {"a monthly report",
         MonthlyReport,
         0,
         R"({"resultCode":200,"list":[{"analysis":{"realName":")" + utf8("李") +
             R"(","rank":1,"headImg":"h.png","analysisStrategyStatistics":{"serviceCount":4},"analId":"3"},)"
             R"("profitSumMap":{")" +
             utf8("黄金") + R"(":"12%",")" + utf8("原油") + R"(":"3%",")" + utf8("指数") +
             R"(":5}},{"analysis":{"rank":"2"}}]})",
         0,
         {"||||||2026-03", "李|h.png|4|5|3|原油 3%  黄金 12%  |2026-03"}},
        {"a monthly report without a list", MonthlyReport, 0, R"({"resultCode":200})", kNothing, {}},
        {"no JSON", Comments, 0, "<html>", kNothing, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebListRequest request;
        request.kind = c.kind;
        request.insertMode = c.insertMode;
        const auto result = CWebListFetcher::ParseReply(request, CString(c.reply.c_str()));
        if (c.resultKind == kNothing) {
            EXPECT_EQ(nullptr, result);
            continue;
        }
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(c.resultKind, result->kind);
        EXPECT_EQ(c.expected, lines(request, *result));
    }
}

namespace {

// The news-table window's side: keeps what message 1054 hands it.
class ResultKeeper : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kResultMessage)
            return CWnd::WindowProc(message, wParam, lParam);
        requests.push_back(reinterpret_cast<WebListRequest*>(wParam));
        results.emplace_back(reinterpret_cast<WebListResult*>(lParam));
        return 0;
    }
    std::vector<WebListRequest*> requests;
    std::vector<std::unique_ptr<WebListResult>> results;
};

class WebListFetcherTest : public web_service_testing::WebServicePeerTest {
protected:
    void SetUp() override {
        WebServicePeerTest::SetUp();
        keeper.CreateEx(0, AfxRegisterWndClass(0), "lists", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    void TearDown() override {
        keeper.DestroyWindow();
        WebServicePeerTest::TearDown();
    }
    static void setting(LPCSTR key, const std::string& value) {
        ::WritePrivateProfileString("xinwen", key, value.c_str(), GetUserPath(50, 0) + "urlconfig.ini");
    }
    // Fetches on a worker, as the windows do, serving the window's messages meanwhile.
    void fetch(CWebListFetcher& fetcher, WebListRequest& request, const CString& query) {
        fetcher.m_hWnd = keeper.m_hWnd;
        auto done = std::async(std::launch::async, [&] { fetcher.Fetch(&request, query); });
        ASSERT_TRUE(platform::testing::ServeUntil(
            [&] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
        done.get();
    }

    ResultKeeper keeper;
};

} // namespace

TEST_F(WebListFetcherTest, EachKindAsksItsAddressAndTheWindowGetsTheList) {
    setting("lmrNewsList", peer.Url("/Zhibo/lmrNewsList?"));
    setting("pinglunList", peer.Url("/Zhibo/pinglunList?"));
    setting("datahost", "127.0.0.1:1");
    setting("analysishost", "127.0.0.1:" + std::to_string(peer.Port()));
    peer.Serve("/Zhibo/lmrNewsList?col=3&num=10&page=1&exceptCol=0",
               HttpReply::Page(R"({"code":0,"data":[{"NewsID":"1"}]})"));
    peer.Serve("/Zhibo/pinglunList?col=3&num=10&page=1", HttpReply::Status(500, "Error"));
    peer.Serve("/api/user/StrategyServiceList?unionId=u1",
               HttpReply::Page(R"({"resultCode":200,"list":[{"analId":"4"}]})"));
    peer.Serve("/api/strategy/monReport", HttpReply::Page(R"({"resultCode":200,"list":[{}]})"));
    const struct {
        WORD kind;
        const char* query;
        const char* target;
        size_t items; // 0 when nothing reaches the window
    } cases[] = {
        {News, "col=3&num=10&page=1&exceptCol=0", "/Zhibo/lmrNewsList?col=3&num=10&page=1&exceptCol=0", 1},
        {Comments, "col=3&num=10&page=1", "/Zhibo/pinglunList?col=3&num=10&page=1", 0},
        {StrategyServices, "unionId=u1", "/api/user/StrategyServiceList?unionId=u1", 1},
        {MonthlyReport, "ignored=1", "/api/strategy/monReport", 1},
        {6, "x", nullptr, 0},
    };
    CWebListFetcher fetcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t asked = peer.Requests().size();
        WebListRequest request;
        request.kind = c.kind;
        keeper.requests.clear();
        keeper.results.clear();
        fetch(fetcher, request, c.query);
        if (c.target != nullptr) {
            ASSERT_EQ(asked + 1, peer.Requests().size());
            EXPECT_EQ(c.target, peer.Requests().back().target);
            EXPECT_EQ("GET", peer.Requests().back().method);
        } else {
            EXPECT_EQ(asked, peer.Requests().size());
        }
        ASSERT_EQ(c.items == 0 ? 0u : 1u, keeper.results.size());
        if (c.items != 0) {
            EXPECT_EQ(&request, keeper.requests[0]);
            EXPECT_EQ(c.items, keeper.results[0]->items.size());
        }
    }
}

TEST_F(WebListFetcherTest, WithoutAnAddressNothingIsAsked) {
    CWebListFetcher fetcher;
    EXPECT_EQ(CString(), fetcher.m_strQuestionList);
    setting("analysishost", "analysis.test");
    EXPECT_EQ(CString("https://analysis.test/api/question/list?"), CWebListFetcher().m_strQuestionList);
    WebListRequest request;
    request.kind = Questions;
    fetch(fetcher, request, "type_id=1&page=1&is_answer=1");
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_TRUE(keeper.results.empty());
}
