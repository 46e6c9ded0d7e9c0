#include "lmr/info/news/tables/new_table_wnd.h"

#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/news_tables_test_support.h"
#include "lmr/info/news/tables/view_news_parent_page.h"
#include "lmr/info/news/tables/view_news_table.h"
#include "lmr/tables/process_texts.h"

#include "platform/skin/button.h"
#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"

#include <gtest/gtest.h>

using namespace news_tables_testing;

namespace {

class NewsTableWindowTest : public NewsTablesTest {
protected:
    void SetUp() override {
        NewsTablesTest::SetUp();
        WriteUrl("xinwen", "PurchaseInfo", peer.Url("/api/user/StrategyServiceList?"));
        WriteUrl("xinwen", "ReportList", peer.Url("/api/strategy/monReport"));
        frame = OpenFrame("外汇新闻", "WH");
        page = MakePage<CViewNewsParentPage>(frame, CRect(0, 0, 700, 500));
        ASSERT_NE(nullptr, page->GetNewsTableView());
        window = &page->GetNewsTableView()->GetNewsWindow();
        ASSERT_NE(nullptr, window->GetCommentList());
        ASSERT_NE(nullptr, window->GetAnswerList());
        ASSERT_NE(nullptr, window->GetOrderList());
        frame->SetActiveView(page, FALSE);
    }
    void TearDown() override {
        LoginUnionId().Empty();
        NewsTablesTest::TearDown();
    }
    void Select(const char* option) {
        auto* control =
            static_cast<DuiLib::COptionUI*>(window->GetManager().FindControl(option)->GetInterface("Option"));
        ASSERT_NE(nullptr, control) << option;
        control->Selected(true);
        RunUntilIdle();
    }
    static std::string TextOf(DuiLib::CListUI* list, int index, int column) {
        auto* entry =
            static_cast<DuiLib::CListTextElementUI*>(list->GetItemAt(index)->GetInterface("ListTextElement"));
        return entry != nullptr ? std::string(entry->GetText(column).GetString()) : std::string();
    }
    static std::vector<std::string> Ids(DuiLib::CListUI* list) {
        std::vector<std::string> ids;
        for (int i = 0; i < list->GetCount(); ++i)
            ids.emplace_back(list->GetItemAt(i)->GetUserData().GetString());
        return ids;
    }

    ReportKeepingFrame* frame = nullptr;
    CViewNewsParentPage* page = nullptr;
    CNewTableWnd* window = nullptr;
};

} // namespace

TEST_F(NewsTableWindowTest, AMarketCodeChoosesTheQuestionsAndComments) {
    const struct {
        const char* code;
        int questionType;
        int commentColumn;
    } cases[] = {
        {"WH", 6, 102},  {"HJ", 5, 103}, {"YY", 7, 107}, {"QH", 9, 112},
        {"GZ", 21, 111}, {"WP", 8, 106}, {"XX", 8, 106}, // an unknown code keeps the last market
    };
    for (const auto& c : cases) {
        page->GetNewsTableView()->SetNewsCode(c.code, FALSE);
        EXPECT_EQ(c.questionType, window->GetQuestionType()) << c.code;
        EXPECT_EQ(c.commentColumn, window->GetCommentColumn()) << c.code;
    }
    window->GetCommentList()->RemoveAll();
    window->GetAnswerList()->RemoveAll();
    page->GetNewsTableView()->SetNewsCode("YH", FALSE);
    EXPECT_EQ(std::vector<std::string>{news_items::kNothingToShow}, Ids(window->GetCommentList()));
    EXPECT_EQ("暂无数据！", TextOf(window->GetCommentList(), 0, CNewTableWnd::kNoDataColumn));
    EXPECT_EQ(std::vector<std::string>{news_items::kNothingToShow}, Ids(window->GetAnswerList()))
        << "the empty-state item";
}

TEST_F(NewsTableWindowTest, CommentsAndAnswersComeWithTheirTabsAndTheRefresh) {
    peer.Serve(
        "/Zhibo/pinglunList?col=102&num=10&page=1",
        peers::HttpReply::Page(
            R"({"code":0,"data":[{"article_id":"c1","article_title":"first","create_date":"2026-03-01 10:00"},)"
            R"({"article_id":"c2","article_title":"second","create_date":"2026-03-02 10:00"}]})"));
    peer.Serve(
        "/api/question/list?type_id=6&page=1&is_answer=1",
        peers::HttpReply::Page(
            R"({"resultCode":200,"list":[{"questionId":41,"question":"q","answer":"a","analId":"9",)"
            R"("user":{"userName":""},"analysis":{"realName":"zhang"},"createTime":"2026-03-01 09:00",)"
            R"("updateTime":"2026-03-01 09:30"}]})"));
    Select("Commentbtn");
    ASSERT_TRUE(ServeUntil([&] { return window->GetCommentList()->GetCount() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"c2", "c1"}), Ids(window->GetCommentList()))
        << "appended, a page's entries reversed";

    window->GetManager().SendNotify(window->GetManager().FindControl("Refresh"), DuiLib::kNotifyButtonDown);
    ASSERT_TRUE(ServeUntil([&] {
        return window->GetAnswerList()->GetCount() == 1 &&
               window->GetAnswerList()->GetItemAt(0)->GetUserData() == "41";
    }));
    DuiLib::CControlUI* answer = window->GetAnswerList()->GetItemAt(0);
    DuiLib::CControlUI* asked = window->GetManager().FindSubControlByName(answer, "ListText1");
    ASSERT_NE(nullptr, asked);
    EXPECT_EQ(CString("匿名:q "), asked->GetText()) << "an empty asker is anonymous";
    const int width = CNewTableWnd::AnswerTextWidth(window->GetAnswerList());
    const int line = 20 * (5 * 14 / width + 1); // "匿名:q " is five characters
    EXPECT_EQ(line, asked->GetFixedHeight());
    EXPECT_EQ(line + 20 * (8 * 14 / width + 1) + 30, answer->GetFixedHeight())
        << "both labels and the margin";
    EXPECT_EQ((std::vector<std::string>{"c2", "c1"}), Ids(window->GetCommentList()))
        << "refreshed, nothing new";

    window->GetManager().SendNotify(window->GetCommentList()->GetItemAt(0), DuiLib::kNotifyItemLeftClick);
    ASSERT_EQ(1u, frame->reports.size());
    EXPECT_EQ(114u + kCommentOpened, frame->reports[0].first);
    EXPECT_EQ("102&c2", frame->reports[0].second);
}

TEST_F(NewsTableWindowTest, TheOrdersTabFollowsTheSignedInUser) {
    Select("OrderBtn");
    EXPECT_EQ(CNewTableWnd::kNotSignedIn, window->GetOrderState());
    ASSERT_EQ(1, window->GetOrderList()->GetCount());
    DuiLib::CControlUI* notice = window->GetOrderList()->GetItemAt(0);
    EXPECT_TRUE(window->GetManager().FindSubControlByName(notice, "NoLogin")->IsVisible());
    EXPECT_FALSE(window->GetManager().FindSubControlByName(notice, "NoOrder")->IsVisible());
    ASSERT_EQ(1u, frame->reports.size());
    EXPECT_EQ(114u + kOrdersTab, frame->reports[0].first);
    EXPECT_EQ("0&0", frame->reports[0].second);

    peer.Serve("/api/user/StrategyServiceList?unionId=u1",
               peers::HttpReply::Page(R"({"resultCode":200,"list":[]})"));
    peer.Serve("/api/user/StrategyServiceList?unionId=u2",
               peers::HttpReply::Page(platform::GbkToUtf8(
                   R"({"resultCode":200,"list":[{"realName":"李四","typeName":"月度",)"
                   R"("effectiveTime":"2026-01-01","expiredTime":"2026-02-01","analId":"7"}]})")));
    LoginUnionId() = "u1";
    ASSERT_TRUE(ServeUntil([&] { return window->GetOrderState() == CNewTableWnd::kNoOrders; }))
        << "the second's timer sees the user sign in";
    LoginUnionId() = "u2";
    ASSERT_TRUE(ServeUntil([&] { return window->GetOrderState() == CNewTableWnd::kOrdersShown; }));
    ASSERT_EQ(1, window->GetOrderList()->GetCount());
    EXPECT_EQ("李四", TextOf(window->GetOrderList(), 0, 0));
    EXPECT_EQ("续费>>", TextOf(window->GetOrderList(), 0, 4));
    EXPECT_EQ(CString("7"), window->GetOrderList()->GetItemAt(0)->GetUserData());
}

TEST_F(NewsTableWindowTest, AWindowThatGoesWhileAPageIsOnItsWayEndsItsWorker) {
    WriteSetting("KeyCode.ini", "KeyCode", "外汇", "3");
    peer.Serve("/Zhibo/lmrNewsList?col=3&num=10&page=1&exceptCol=1", [] {
        peers::HttpReply reply =
            peers::HttpReply::Page(NewsTablesTest::NewsPage({"1|迟到|2026-03-01 10:00:00"}));
        reply.delayMs = 300;
        return reply;
    }());
    page->PassCodeToChild("外汇");
    ASSERT_TRUE(ServeUntil([&] { return !Asked("/Zhibo/lmrNewsList").empty(); }));
    frame->DestroyWindow();
    RunUntilIdle();
    SUCCEED() << "the worker was joined with no window left to answer";
}

TEST_F(NewsTableWindowTest, TheAnalystsTabListsTheMonthlyReportWithTheirPictures) {
    const std::string picture = peer.Url("/img/head.png");
    peer.Serve("/img/head.png", peers::HttpReply::Page(std::string("\x89PNG\r\n\x1a\n", 8) + "picture"));
    peer.Serve(
        "/api/strategy/monReport",
        peers::HttpReply::Page(platform::GbkToUtf8(
            R"({"resultCode":200,"list":[{"analysis":{"realName":"王五","rank":2,"headImg":")" + picture +
            R"(","analysisStrategyStatistics":{"serviceCount":12},"analId":"a1"}},)"
            R"({"analysis":{"realName":"赵六","rank":5,"headImg":"file:///etc/passwd","analId":"a2"}}]})")));
    Select("AnalystBtn");
    DuiLib::CListUI* list = window->GetAnalystList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(ServeUntil([&] { return window->GetAnalystState() == CNewTableWnd::kOrdersShown; }));
    EXPECT_EQ((std::vector<std::string>{"a2", "a1"}), Ids(list)) << "appended in the client's order";
    DuiLib::CControlUI* first = list->GetItemAt(1);
    EXPECT_EQ(CString("王五"), window->GetManager().FindSubControlByName(first, "AnalyName")->GetText());
    EXPECT_EQ(CString("跟单数:12"), window->GetManager().FindSubControlByName(first, "BuyCount")->GetText());
    EXPECT_EQ(CString("NewTable\\星星.png"),
              window->GetManager().FindSubControlByName(first, "star3")->GetBkImage())
        << "four stars for rank 2";
    EXPECT_EQ(CString(), window->GetManager().FindSubControlByName(first, "star4")->GetBkImage());

    const CString local = CNewTableWnd::AvatarFile(picture.c_str());
    EXPECT_EQ(std::string::npos, std::string(local.GetString()).find("head.png")) << "a name of its own";
    ASSERT_TRUE(ServeUntil([&] {
        return window->GetManager().FindSubControlByName(first, "AnalyImage")->GetBkImage() == local;
    }));
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\npicture", 15),
              ReadTestFile(platform::NativePath(local.GetString())));
    DuiLib::CControlUI* second = list->GetItemAt(0);
    EXPECT_NE(
        std::string::npos,
        std::string(window->GetManager().FindSubControlByName(second, "AnalyImage")->GetBkImage().GetString())
            .find("Default_Grayjpg.jpg"))
        << "only web pictures are fetched; the default avatar stays";
    ASSERT_EQ(1u, frame->reports.size());
    EXPECT_EQ(114u + kAnalystsTab, frame->reports[0].first);
}
