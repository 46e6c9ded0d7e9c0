/*
 * Exercises the instrument news view in a frame without a quote page, apart from the last test,
 * which lets a comprehensive page create the view in its own news cell. A code or a direct
 * SetColumn chooses the column, the window asks the test peer for pages, and the tests inspect the
 * entries of its list. Until an answer arrives the list holds one waiting entry, so a count of 1
 * alone does not prove that news has come.
 */
#include "lmr/info/news/tables/view_stock_new_table.h"

#include "lmr/info/news/flash/flash_news_item.h"

#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/news_tables_test_support.h"
#include "lmr/views/uo_split_view_base.h"

#include "platform/base/runtime_class.h"

#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"

#include <gtest/gtest.h>

using namespace news_tables_testing;

namespace {

class StockNewsTest : public NewsTablesTest {
protected:
    // The base set-up runs first, then the frame, then the page inside it. The window and list
    // pointers belong to the view and are valid only while it lives; a failed ASSERT here keeps
    // the test body from running with null pointers.
    void SetUp() override {
        NewsTablesTest::SetUp();
        frame = OpenFrame("个股", "");
        view = MakePage<CViewStockNewTable>(frame, CRect(0, 0, 400, 200));
        ASSERT_TRUE(view->HasNewsWindow());
        window = &view->GetNewsWindow();
        list = window->GetNewsList();
        ASSERT_NE(nullptr, list);
    }
    // Copies at most six bytes into a zeroed code, so a shorter text is padded with zeros and a
    // full one has no terminator from this copy.
    static CodeInfo Code(const char* code) {
        CodeInfo info{0x1101, {}};
        std::memcpy(info.code, code, std::min<size_t>(6, std::strlen(code)));
        return info;
    }
    std::string Text(int index, int column) const {
        auto* entry =
            static_cast<DuiLib::CListTextElementUI*>(list->GetItemAt(index)->GetInterface("ListTextElement"));
        return entry != nullptr ? std::string(entry->GetText(column).GetString()) : std::string();
    }

    ReportKeepingFrame* frame = nullptr;
    CViewStockNewTable* view = nullptr;
    CStockNewTableWnd* window = nullptr;
    DuiLib::CListUI* list = nullptr;
};

// Ids carry the page number, 100 to 111 for page 1 and 200 to 211 for page 2, so entries of the
// two pages never count as repeats of each other.
std::vector<std::string> TwelveItems(int page) {
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i) {
        char item[64];
        std::snprintf(item, sizeof item, "%d|新闻%d|2026-04-%02d 09:30:00", page * 100 + i, i, i + 1);
        items.push_back(item);
    }
    return items;
}

} // namespace

TEST_F(StockNewsTest, TheInstrumentsColumnComesFromKeyCodeAndLabelsTheWindow) {
    // Two lookups are involved: the code gives column 31, and column 31 gives the name shown in
    // the label.
    WriteSetting("KeyCode.ini", "KeyCode", "600000", "31");
    WriteSetting("MarketCode.ini", "KeyCode", "31", "浦发银行");
    peer.Serve("/Zhibo/lmrNewsList?col=31&num=10&page=1&exceptCol=1",
               peers::HttpReply::Page(NewsTablesTest::NewsPage({"9|首条|2026-04-01 09:30:00"})));
    EXPECT_EQ(0, view->OnLinkedCodeChanged(nullptr, 0));
    const CodeInfo code = Code("600000");
    EXPECT_EQ(1, view->OnLinkedCodeChanged(&code, 0));
    EXPECT_EQ(31, window->GetColumn());
    ASSERT_EQ(1, list->GetCount());
    EXPECT_EQ(CString(news_items::kLoading), list->GetItemAt(0)->GetUserData()) << "waiting for page 1";
    // The id has to be tested along with the count, because the waiting entry already makes the
    // count 1.
    ASSERT_TRUE(
        ServeUntil([&] { return list->GetCount() == 1 && list->GetItemAt(0)->GetUserData() == "9"; }));
    DuiLib::CControlUI* market = window->GetManager().FindControl("market");
    ASSERT_NE(nullptr, market);
    EXPECT_EQ(CString("标签:浦发银行"), market->GetText());

    // No key was written for this code. Column 0 replaces the old news with a single notice, and
    // the request count stays at the one made for column 31.
    const CodeInfo unknown = Code("000002");
    EXPECT_EQ(1, view->OnLinkedCodeChanged(&unknown, 0)) << "a missing key is column 0";
    ASSERT_EQ(1, list->GetCount());
    EXPECT_EQ("暂无数据！", Text(0, 0));
    EXPECT_EQ(CString(news_items::kNothingToShow), list->GetItemAt(0)->GetUserData());
    EXPECT_FALSE(window->IsExpanded());
    EXPECT_EQ(1u, Asked("/Zhibo/").size()) << "column 0 asks nothing";
}

TEST_F(StockNewsTest, OnlyTheVeryEndOfTheListAsksTheNextPage) {
    peer.Serve("/Zhibo/lmrNewsList?col=5&num=10&page=1&exceptCol=1",
               peers::HttpReply::Page(NewsTablesTest::NewsPage(TwelveItems(1))));
    peer.Serve("/Zhibo/lmrNewsList?col=5&num=10&page=2&exceptCol=1",
               peers::HttpReply::Page(NewsTablesTest::NewsPage(TwelveItems(2))));
    // Sets the column directly, so no KeyCode entry is needed.
    window->SetColumn(5);
    ASSERT_TRUE(ServeUntil([&] { return list->GetCount() == 12; }));
    RunUntilIdle();
    const int end = list->GetScrollRange().cy;
    ASSERT_GT(end, 1);
    // One unit short of the end must leave the page at 1; the news page's list, by contrast,
    // already asks within 5 of its end.
    list->ScrollByUser(SIZE{0, end - 1});
    RunUntilIdle();
    EXPECT_EQ(1, window->GetPage()) << "one unit before the end";
    list->ScrollByUser(SIZE{0, end});
    EXPECT_EQ(2, window->GetPage());
    ASSERT_TRUE(ServeUntil([&] { return list->GetCount() == 24; }));
    // Two requests in total show that neither the first scroll nor the second caused an extra one.
    EXPECT_EQ(2u, Asked("/Zhibo/").size());

    // The column already shown asks again only through the refresh's conditions: this frame shows
    // no quote page.
    window->SetColumn(5);
    RunUntilIdle();
    EXPECT_EQ(2u, Asked("/Zhibo/").size());
}

TEST_F(StockNewsTest, TheTitleWidthFollowsTheViewAndAClickOpensTheArticle) {
    view->MoveWindow(0, 0, 332, 200);
    EXPECT_EQ(20, window->GetTitleWidth()) << "(332 - 182) / 7.5 + 0.5";
    // The room is 182 - 182 = 0, which counts as no room just as a negative value does.
    view->MoveWindow(0, 0, 182, 200);
    EXPECT_EQ(20, window->GetTitleWidth()) << "no room: kept";

    peer.Serve("/Zhibo/lmrNewsList?col=5&num=10&page=1&exceptCol=1",
               peers::HttpReply::Page(
                   NewsTablesTest::NewsPage({"77|一条很长很长很长很长很长的新闻标题|2026-04-01 09:30:00"})));
    window->SetColumn(5);
    ASSERT_TRUE(
        ServeUntil([&] { return list->GetCount() == 1 && list->GetItemAt(0)->GetUserData() == "77"; }));
    // Ten full-width characters at two units each fill the width of 20, and the dots follow.
    EXPECT_EQ("一条很长很长很长很长...", Text(0, 0));

    // Width 0 turns the shortening off. RefitTitles can bring back the whole title because the cut
    // never replaced the stored one.
    window->SetTitleWidth(0);
    window->RefitTitles();
    EXPECT_EQ("一条很长很长很长很长很长的新闻标题", Text(0, 0));

    window->GetManager().SendNotify(list->GetItemAt(0), DuiLib::kNotifyItemLeftClick);
    ASSERT_EQ(1u, frame->reports.size());
    EXPECT_EQ(114u + kNewsOpened, frame->reports[0].first);
    // The report text is the column and the article id joined by "&", so the receiver knows both.
    EXPECT_EQ("5&77", frame->reports[0].second);
}

TEST_F(StockNewsTest, TheSchemeOfTheColourTemplateAndPushedNewsOfTheColumn) {
    const struct {
        const char* scheme;
        const char* background;
        DWORD text;
    } cases[] = {{"白色经典", "NewTable\\白色.bmp", 0xFF45362B},
                 {"黑色经典", "NewTable\\黑色.bmp", 0xFFC8C8C8}};
    // The style settings have to be on disk before LoadWindowStyle reads them; the loop then only
    // switches the template and has the window apply it.
    WriteIniString("页面风格", "当前风格", "经典", GetWindowStyleFile());
    WriteIniString("经典", "风格ID", "1", GetWindowStyleFile());
    ASSERT_EQ(1, GetPublicData()->LoadWindowStyle());
    for (const auto& c : cases) {
        GetPublicData()->SetCurrentTemplates(c.scheme, "", "");
        window->ApplyTheme();
        EXPECT_EQ(CString(c.background), window->GetManager().FindControl("bg")->GetBkImage()) << c.scheme;
        EXPECT_EQ(c.text, list->GetListInfo()->textColor) << c.scheme;
    }

    // Nothing is served for column 8 and no messages are run, so the list still holds just its
    // waiting entry when the pushed item arrives.
    window->SetColumn(8);
    PushedNews news("8", "P9", 1, "经济数据公布", 1767225600);
    LatestFlashNewsRecord& pushed = news.Record();
    view->ShowPushedNews();
    ASSERT_EQ(1, list->GetCount()) << "the waiting entry gives way";
    EXPECT_EQ("经济数据公布", Text(0, 0));
    // 1767225600 is 2026-01-01 00:00:00 UTC, shown eight hours ahead.
    EXPECT_EQ("01-01 08:00:00", Text(0, 1));
    // The id is new, so only the column, 9 against the 8 on show, can keep the item out.
    pushed.newsId = "P10";
    pushed.columns = "9";
    view->ShowPushedNews();
    EXPECT_EQ(1, list->GetCount()) << "another column";
}

namespace {
// The watch list and the right panel of the comprehensive page stand in as plain pages.
class ColumnStandIn : public CViewCutPage {
    DECLARE_DYNCREATE(ColumnStandIn)
};
IMPLEMENT_DYNCREATE(ColumnStandIn, CViewCutPage)
} // namespace

TEST_F(StockNewsTest, TheComprehensivePagesNewsCellHostsTheWindow) {
    // The registrations point into these classes. Locals are destroyed in reverse order, so
    // declaring the classes first keeps them alive until the registrations are gone.
    std::vector<std::unique_ptr<CRuntimeClass>> classes;
    std::vector<std::unique_ptr<platform::RuntimeClassRegistration>> registrations;
    for (const char* name : {"CGridTableTreeDisplay", "CViewRight"}) {
        // The copy keeps the factory of ColumnStandIn and only its name changes, so creating a
        // class by that name yields a plain page. Each copy is allocated on its own, which keeps
        // its address when the vector grows.
        classes.push_back(std::make_unique<CRuntimeClass>(*RUNTIME_CLASS(ColumnStandIn)));
        classes.back()->m_lpszClassName = name;
        registrations.push_back(std::make_unique<platform::RuntimeClassRegistration>(classes.back().get()));
    }
    auto* unit = MakePage<CUOSplitViewBase>(frame, CRect(0, 0, 1000, 600));
    auto* comprehensive = new CViewCutPage;
    ASSERT_TRUE(comprehensive->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), unit,
                                      0xE900, nullptr));
    // The view type and the record are set before OnInitialUpdate, so they are in place when the
    // page's cells are built.
    comprehensive->SetViewType(4);
    StockLinkParam record{};
    record.code.market = 0x1101;
    comprehensive->SetPageRecord(&record);
    comprehensive->OnInitialUpdate();
    RunUntilIdle();
    auto* news = dynamic_cast<CViewStockNewTable*>(comprehensive->m_pNewsView);
    ASSERT_NE(nullptr, news) << "the news cell is the instrument news view";
    EXPECT_TRUE(news->HasNewsWindow()) << "built though the frame's initial update had gone round";
    // Takes the child windows down while the registered classes still exist.
    unit->DestroyWindow();
    RunUntilIdle();
}
