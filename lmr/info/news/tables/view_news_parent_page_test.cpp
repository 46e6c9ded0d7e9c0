/*
 * Drives the news page through its public calls: a frame with a title key is opened, the page
 * builds its two rows inside it, and the tests read back records, list entries, splitter heights
 * and the requests the test peer received. The title key picks the market group, PassCodeToChild
 * turns a tab text into a news column, and the list then fills from page requests, scrolling and
 * pushed records. Answers are registered with peer.Serve before the step that asks for them, and
 * ServeUntil waits for the result. The last test checks the extra block that both news views write
 * and read.
 */
#include "lmr/info/news/tables/view_news_parent_page.h"

#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/news_table_texts.h"
#include "lmr/info/news/tables/news_tables_test_support.h"
#include "lmr/info/news/tables/view_news_table.h"
#include "lmr/info/news/tables/view_stock_new_table.h"
#include "lmr/info/web/page_extra_test_support.h"

#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/window/splitter_wnd.h"

#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace news_tables_testing;

namespace {

// Reads the first text column, where the titles stand. The static_cast is valid because
// GetInterface is asked for the very type it casts to; an entry of another kind gives an empty
// string. The index must name an existing entry.
std::string TitleOf(DuiLib::CListUI* list, int index) {
    auto* entry =
        static_cast<DuiLib::CListTextElementUI*>(list->GetItemAt(index)->GetInterface("ListTextElement"));
    return entry != nullptr ? std::string(entry->GetText(0).GetString()) : std::string();
}

class NewsParentPageTest : public NewsTablesTest {
protected:
    // The frame comes first because the page takes its market group from the frame's title key
    // while it is being built. The frame stays in the fixture for later use; the page is handed
    // back.
    CViewNewsParentPage* OpenNewsPage(const char* titleKey, const CRect& place = CRect(0, 0, 500, 400)) {
        frame = OpenFrame("新闻", titleKey);
        return MakePage<CViewNewsParentPage>(frame, place);
    }
    ReportKeepingFrame* frame = nullptr;
};

} // namespace

// The table checks the mapping alone, and the part after it checks that a page built under "QH"
// hands the same market and name to its top view.
TEST_F(NewsParentPageTest, TheTitleKeyChoosesTheMainContractsOnTop) {
    const struct {
        const char* key;
        WORD market;
        const char* name;
    } cases[] = {
        {"QH", 0x0410, "期货主力合约"}, {"WH", 0x8100, "own"}, {"YY", 0x0630, "原油主力合约"},
        {"ZZ", 0x1101, "own"},          {"qh", 0x1101, "own"}, // compared exactly
    };
    // The record starts with a market and name of its own, so an untouched field shows up as
    // 0x1101 or "own". "WH" replaces the market but keeps the name; "ZZ" and the lower-case "qh"
    // match no group and leave both.
    for (const auto& c : cases) {
        StockLinkParam link{};
        link.code.market = 0x1101;
        link.SetName("own");
        CViewNewsParentPage::ApplyMarketGroup(c.key, link);
        EXPECT_EQ(c.market, link.code.market) << c.key;
        EXPECT_EQ(CString(c.name), link.GetName()) << c.key;
    }

    CViewNewsParentPage* page = OpenNewsPage("QH");
    ASSERT_NE(nullptr, page->GetTopView());
    ASSERT_NE(nullptr, page->GetNewsTableView());
    EXPECT_EQ(0x0410, page->GetTopView()->GetPageRecord()->code.market);
    EXPECT_EQ(CString("期货主力合约"), page->GetTopView()->GetPageRecord()->GetName());
    EXPECT_TRUE(page->GetNewsTableView()->HasNewsWindow());
    EXPECT_EQ(9, page->GetNewsTableView()->GetNewsWindow().GetQuestionType())
        << "the title key is the market";
    EXPECT_EQ(112, page->GetNewsTableView()->GetNewsWindow().GetCommentColumn());
}

TEST_F(NewsParentPageTest, TheNewsListPagesFromTheContentServiceNewestFirst) {
    // The tab text is the key looked up here, so "期货" becomes column 7, the col value of the
    // requests below.
    WriteSetting("KeyCode.ini", "KeyCode", "期货", "7");
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "2026-03-%02d 10:00:00", i + 1);
        // Items are "id|title|time". Ids 100 to 109 run from 1 to 10 March, oldest first, so the
        // list has to turn them round to show 109 on top.
        items.push_back(std::to_string(100 + i) + "|第" + std::to_string(i) + "条消息标题很长很长很长|" +
                        time);
    }
    peer.Serve("/Zhibo/lmrNewsList?col=7&num=10&page=1&exceptCol=1", peers::HttpReply::Page(NewsPage(items)));
    peer.Serve("/Zhibo/lmrNewsList?col=7&num=10&page=2&exceptCol=1",
               peers::HttpReply::Page(NewsPage({"200|更早的消息|2026-02-01 09:00:00"})));
    ASSERT_EQ(0, IsBroadcastColumnShown());
    CViewNewsParentPage* page = OpenNewsPage("QH");
    CViewNewsTable* view = page->GetNewsTableView();
    ASSERT_NE(nullptr, view);
    // Resizing sets the title width. At 500 the room is 500 / 2 - 147 = 103 pixels, and 103 / 7.5
    // + 0.5 = 14.2 gives 14; at 290 the room is 145 - 147 = -2, so the former width is kept.
    view->MoveWindow(0, 0, 500, 200);
    EXPECT_EQ(14, view->GetNewsWindow().GetTitleWidth()) << "(250 - 147) / 7.5 + 0.5";
    view->MoveWindow(0, 0, 290, 200);
    EXPECT_EQ(14, view->GetNewsWindow().GetTitleWidth()) << "no room: the width stays";

    page->PassCodeToChild("期货");
    DuiLib::CListUI* list = view->GetNewsWindow().GetNewsList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(ServeUntil([&] { return list->GetCount() == 10; })) << list->GetCount();
    EXPECT_EQ("109", std::string(list->GetItemAt(0)->GetUserData().GetString())) << "newest first";
    EXPECT_EQ("100", std::string(list->GetItemAt(9)->GetUserData().GetString()));
    EXPECT_EQ("第0条消息标题很...", TitleOf(list, 9)) << "14 units, then the dots";
    // Only the shown title is shortened; the tooltip keeps the full one.
    EXPECT_EQ(CString("第0条消息标题很长很长很长"), list->GetItemAt(9)->GetToolTip());

    // Scrolling within 5 of the end asks the next page.
    RunUntilIdle();
    const SIZE range = list->GetScrollRange();
    list->ScrollByUser(SIZE{0, range.cy});
    // Page 2 holds a single item, so ten entries become eleven, and the older one goes to the end.
    ASSERT_TRUE(ServeUntil([&] { return list->GetCount() == 11; }));
    EXPECT_EQ(2, view->GetNewsWindow().GetNewsPage());
    EXPECT_EQ("200", std::string(list->GetItemAt(10)->GetUserData().GetString()));
    EXPECT_EQ((std::vector<std::string>{"/Zhibo/lmrNewsList?col=7&num=10&page=1&exceptCol=1",
                                        "/Zhibo/lmrNewsList?col=7&num=10&page=2&exceptCol=1"}),
              Asked("/Zhibo/lmrNewsList"));
    EXPECT_EQ((std::vector<std::string>{"/api/question/list?type_id=9&page=1&is_answer=1"}), Asked("/api/"))
        << "the market's questions come with the first page";

    // Pushed news of the column takes its place by time; broadcasts and repeats stay out.
    PushedNews news("7", "P1", 0, "【快讯 标题】正文",
                    static_cast<int>(ListTimeSeconds("2026-03-05 12:00:00")));
    // ShowPushedNews takes no argument and reads the current pushed record, so changing this
    // reference is enough to present another item to the next call.
    LatestFlashNewsRecord& pushed = news.Record();
    view->ShowPushedNews();
    ASSERT_EQ(12, list->GetCount());
    int at = -1;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == "P1")
            at = i;
    // The items of 6 to 10 March are later than 5 March 12:00 and fill places 0 to 4; the item of
    // 5 March 10:00 is earlier and moves below the pushed one.
    EXPECT_EQ(5, at) << "after the five later items";
    EXPECT_EQ(CString("快讯标题"), list->GetItemAt(at)->GetToolTip());
    view->ShowPushedNews();
    EXPECT_EQ(12, list->GetCount()) << "the same id once";
    // A new id rules out the check for repeats, and column 7 still matches, so it is the second
    // column in the list that keeps this record out.
    pushed.newsId = "P2";
    pushed.columns = "7,10451";
    view->ShowPushedNews();
    EXPECT_EQ(12, list->GetCount()) << "a market-timer broadcast is not shown";
}

TEST_F(NewsParentPageTest, TheFuturesGroupsWithoutAListNameTakeTheMembersOfTheirGroup) {
    // The record starts zeroed, so a non-zero entry in extra was put there by ApplyMarketGroup.
    // Zeros are unused places and are skipped.
    auto listed = [](const char* key) {
        StockLinkParam link{};
        CViewNewsParentPage::ApplyMarketGroup(key, link);
        std::vector<WORD> markets;
        for (WORD market : link.extra)
            if (market != 0)
                markets.push_back(market);
        return markets;
    };
    const std::vector<WORD> indexes = listed("GZ");
    ASSERT_EQ(indexes.size(), 34u) << "the foreign index markets";
    EXPECT_EQ(indexes.front(), 0x5190);
    EXPECT_EQ(listed("YH"), (std::vector<WORD>{0x5601, 0x5602, 0x5603, 0x5604, 0x5605}));
    EXPECT_EQ(listed("QH"), std::vector<WORD>{}) << "a named list keeps the record's list";
}

TEST_F(NewsParentPageTest, SettingsAndNewRectanglesReachBothRowsAndACodeChangeAsksOnlyTheTop) {
    CViewNewsParentPage* page = OpenNewsPage("QH");
    CViewNewsTable* news = page->GetNewsTableView();
    ASSERT_NE(nullptr, news);
    ASSERT_TRUE(news->HasNewsWindow());
    // The splitter is the news view's parent window, and its row 1 is the news row; row 0 holds
    // the top page.
    auto* splitter = dynamic_cast<CSplitterWnd*>(news->GetParent());
    ASSERT_NE(nullptr, splitter);

    // A re-layout gives the news row the height its window's folding wants again.
    int folded = 0, minimum = 0;
    // Laying out once first records the height the window wants. The rows are then forced to 300
    // and 90, and the ASSERT_NE makes sure that this really differs, or the later comparison would
    // prove nothing.
    news->GetNewsWindow().UpdateLayout();
    splitter->GetRowInfo(1, folded, minimum);
    splitter->SetRowInfo(0, 300, 0);
    splitter->SetRowInfo(1, 90, 0);
    splitter->RecalcLayout();
    int height = 0;
    splitter->GetRowInfo(1, height, minimum);
    ASSERT_NE(folded, height);
    page->SetPageRect(RECT{}, -1);
    splitter->GetRowInfo(1, height, minimum);
    EXPECT_EQ(folded, height);

    // Pending paints must be finished first: an update region left over from the layout above
    // would make the check after RedrawAll pass by itself.
    RunUntilIdle();
    CRect dirty;
    ASSERT_FALSE(::GetUpdateRect(news->m_hWnd, &dirty, FALSE));
    page->RedrawAll(1, nullptr);
    EXPECT_TRUE(::GetUpdateRect(news->m_hWnd, &dirty, FALSE)) << "the news row repaints in the new settings";

    // The code change keeps the top page's record: only its requests go.
    const StockLinkParam top = *page->GetTopView()->GetPageRecord();
    StockUserInfo stock{};
    stock.code.market = 0x1101;
    std::memcpy(stock.code.code, "600036", 6);
    EXPECT_EQ(0, page->ChangeCode(CViewCutPage::kCodeNew, &stock, 1, 0));
    EXPECT_EQ(0, std::memcmp(GetLastLinkedCode().code, "600036", 6));
    EXPECT_EQ(0, std::memcmp(&top, page->GetTopView()->GetPageRecord(), sizeof top));
}

TEST_F(NewsParentPageTest, BothNewsViewsKeepTheirHelpTextWordAndRecordInTheirExtraBlock) {
    // As the page document sets it before a page file is written or read.
    SetPageFileVersion(7);
    // Reads the block twice: first field by field, to fix the order text, word, record, and then
    // through the view itself. The marker after the block is met only if SerializeViewExtra takes
    // exactly as many bytes as were written.
    auto roundTrip = [](CViewCutPage* view) {
        CMemFile memory;
        info_testing::WriteExtraBlock(*view, memory);
        CArchive ar(&memory, CArchive::load);
        CString text;
        // Starts at 1 so that the 0 expected below must have come from the block.
        LONG word = 1;
        StockLinkParam record{};
        ar >> text >> word;
        record.Serialize(ar);
        EXPECT_EQ(0, std::memcmp(&record, view->GetPageRecord(), sizeof record));
        // The first archive has moved the file position, so the file is rewound and a fresh
        // archive reads it from the start.
        memory.SeekToBegin();
        CArchive again(&memory, CArchive::load);
        view->SerializeViewExtra(again);
        int sentinel = 0;
        again >> sentinel;
        EXPECT_EQ(0x5A5A5A5A, sentinel) << text.GetString();
        EXPECT_EQ(0, word);
        return text;
    };
    frame = OpenFrame("新闻", "QH");
    auto* news = MakePage<CViewNewsTable>(frame, CRect(0, 0, 400, 200));
    auto* stockNews = MakePage<CViewStockNewTable>(frame, CRect(0, 200, 400, 400));
    EXPECT_EQ(CString("新闻列表视图类"), roundTrip(news));
    EXPECT_EQ(CString("个股新闻类"), roundTrip(stockNews));
    EXPECT_EQ(CString("个股新闻类"), stockNews->GetHelpText()) << "the loaded text is the view's";
}
