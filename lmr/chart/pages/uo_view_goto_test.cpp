// A link record opened in a view: the instrument it names, its page type corrected for indexes,
// and the pane of its page type made once and then reused for every instrument.
#include "lmr/chart/drawing/lines/cut_gann_analysis.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/right/cut_star_field.h"
#include "lmr/chart/tables/draw_r_basic_info.h"
#include "lmr/chart/trend/cut_mul_index.h"
#include "lmr/chart/trend/cut_shsz_index.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/cut_trend_adl.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/settings/public_data.h"

#include "common/config/info_provider.h"
#include "common/config/user_path.h"
#include "common/stock/data_head.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace kline_answers;

namespace {

// Whether the pane is of the class.
template <typename Pane> bool IsA(CUODrawObj* pane) {
    // A null pane also gives false here, so a view that opened nothing fails the class check
    // instead of crashing it.
    return dynamic_cast<Pane*>(pane) != nullptr;
}

// The instruments and the plain view the tests share come from the base fixture. bank is 600036
// and airport is 600004, which is why the tests compare six characters of the page record's code.
class ViewOpenTest : public KLineAnswerTest {
protected:
    // The pane keeps its own copy of its instrument.
    static bool Shows(CUODrawObj* pane, const StockUserInfo* stock) {
        // The codes are compared by value because the pane's copy lives at another address than
        // the instrument passed in. A missing pane or a pane without an instrument counts as not
        // showing it.
        return pane != nullptr && pane->GetStock() != nullptr &&
               IsSameCode(&pane->GetStock()->code, &stock->code);
    }
    StockLinkParam Record(LONG type, const StockUserInfo* stock) {
        // Fields not set below stay zero. The low byte of the flags is the chart period:
        // 0x00030006 & 0xFF is 6, the period the K-line tests expect when nothing overrides it.
        StockLinkParam record{};
        record.type = type;
        record.flags = 0x00030006;
        record.code = stock->code;
        return record;
    }
};

// The second record differs from the first only in its instrument, so the same pane address
// together with the new code shows that the pane was kept and merely switched.
TEST_F(ViewOpenTest, AKLineRecordOpensOnePaneThatFollowsTheInstrument) {
    const StockLinkParam first = Record(105, bank);
    EXPECT_EQ(view.GotoStock(&first, 1, 1, nullptr, 0), 0);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(view.GetCurrentCut());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(Shows(pane, bank));
    // The pane has to be both the current one and the one held in the K-line word of the pane
    // table, since it is the table that a later opening looks in.
    EXPECT_EQ(view.GetCut(CUOView::kCutKLine), pane);
    EXPECT_NE(view.GetObjectList()->Find(pane), nullptr) << "the view draws the pane";

    const StockLinkParam second = Record(105, airport);
    view.GotoStock(&second, 1, 1, nullptr, 0);
    EXPECT_EQ(view.GetCurrentCut(), pane) << "the pane is reused";
    EXPECT_TRUE(Shows(pane, airport));
    EXPECT_EQ(std::memcmp(view.GetPageRecord()->code.code, "600004", 6), 0);
}

TEST_F(ViewOpenTest, TheRecordsPageTypeFollowsTheInstrumentAndUnknownOnesChangeNothing) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(index, nullptr);
    // The correction works both ways: page type 105 with an index becomes 36, and 36 with a stock
    // becomes 105. The cases run on one view in this order, and the last one leaves airport
    // showing, which the check after the loop relies on.
    const struct {
        const char* what;
        LONG type;
        const StockUserInfo* stock;
        LONG shown;
    } cases[] = {
        {"an index asked as a stock chart", 105, index, 36},
        {"a stock asked as an index chart", 36, bank, 105},
        {"a stock", 105, airport, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockLinkParam record = Record(c.type, c.stock);
        view.GotoStock(&record, 1, 1, nullptr, 0);
        EXPECT_EQ(view.GetPageRecord()->type, c.shown);
        ASSERT_NE(view.GetCurrentCut(), nullptr);
        EXPECT_TRUE(Shows(view.GetCurrentCut(), c.stock));
    }
    StockLinkParam unknown = Record(105, bank);
    // Only the six characters change and the rest of the code stays that of bank, so the look-up
    // fails on the number alone. The page record and the pane must both still name 600004 from the
    // last case.
    std::memcpy(unknown.code.code, "999999", 6);
    view.GotoStock(&unknown, 1, 1, nullptr, 0);
    EXPECT_EQ(std::memcmp(view.GetPageRecord()->code.code, "600004", 6), 0);
    EXPECT_TRUE(Shows(view.GetCurrentCut(), airport));
}

// A page's view: every record is one its panes show.
class PageView : public CUOView {
public:
    // Accepting every record takes this test out of the decision, so the page types below reach
    // the code that opens their panes.
    BOOL IsPaneLinkType(const StockLinkParam*) override { return TRUE; }
};

class PageOpenTest : public ViewOpenTest {
protected:
    void SetUp() override {
        ViewOpenTest::SetUp();
        page.SetMainFrame(&localFrame);
    }
    PageView page;
};

TEST_F(PageOpenTest, EachPageTypeOpensItsPaneAndIndexesTheirIndexPage) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(index, nullptr);
    // Each row gives the record's type, the type the page ends up with, the view type and the pane
    // class. The only type that changes is 96 with an index, which becomes 18 and so view type 9
    // instead of 3. Types 24 and 34 share view type 8, so only the pane class tells them apart.
    const struct {
        const char* what;
        LONG type;
        const StockUserInfo* stock;
        LONG shownType;
        int viewType;
        // A plain function pointer lets one loop check a different class per row, as each instance
        // of IsA has the same signature.
        bool (*isPane)(CUODrawObj*);
    } cases[] = {
        {"a stock's trend", 96, bank, 96, 3, &IsA<CCutStockTrend>},
        {"an index's trend is its index page", 96, index, 18, 9, &IsA<CCutMajorIndexTrend>},
        {"an index's breadth", 21, index, 21, 7, &IsA<CCutMajorIndexADLBBI>},
        {"the class indexes", 24, index, 24, 8, &IsA<CCutMulIndex>},
        {"both exchanges' indexes", 34, index, 34, 8, &IsA<CCutSHSZIndex>},
        {"basic information", 132, bank, 132, 1, &IsA<CDrawRBasicInfo>},
        {"the Gann tools", 116, bank, 116, 17, &IsA<CCutGannAnalysis>},
        {"the star field", 114, bank, 114, 15, &IsA<CCutStarField>},
    };
    // One page serves all rows, so each opening also has to replace the current pane and view type
    // left by the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockLinkParam record = Record(c.type, c.stock);
        page.GotoStock(&record, 1, 1, nullptr, 0);
        EXPECT_EQ(page.GetPageRecord()->type, c.shownType);
        EXPECT_EQ(page.GetViewType(nullptr), c.viewType);
        EXPECT_TRUE(c.isPane(page.GetCurrentCut()));
        EXPECT_NE(page.GetObjectList()->Find(page.GetCurrentCut()), nullptr) << "the view draws the pane";
    }
}

// A page view that writes down which of its hooks a record reached, and can say it is a
// multi-chart page.
class HookedPageView : public PageView {
public:
    // The view may ask about other options through the same call; answering for the 0x400 mask
    // alone keeps those off while multi is set.
    BOOL TestMultiOption(DWORD mask) override { return multi && mask == 0x400; }
    // The two overrides stand in for the openers that page type 272 chooses between. They only
    // note the call, so no pane is made and the current pane stays null for those rows.
    int OpenTechFrameRecord(const StockLinkParam* record) override {
        hooks.push_back("tech frame " + std::to_string(record->type));
        return 0;
    }
    int OpenRankingTable(StockUserInfo*) override {
        hooks.push_back("ranking");
        return 0;
    }
    bool multi = false;
    std::vector<std::string> hooks;
};

TEST_F(ViewOpenTest, TheArgumentsAndTheRecordsFlagsChooseWhatOpens) {
    // For type 272 the low byte of the flags decides: 0x0003004A ends in 0x4A, the letter J, and
    // goes to the K-line frame, while 0x00030006 ends in 6 and opens the ranking. The trend rows
    // both start as 105 and end as 96, once through the last argument of GotoStock and once
    // through the multi-chart option.
    const struct {
        const char* what;
        LONG type;
        LONG flags;
        int withStock;
        int asTrend;
        bool multi;
        LONG shownType;
        int viewType;
        bool paneShown;
        std::vector<std::string> hooks;
    } cases[] = {
        {"the class indexes without the stock", 24, 0x00030006, 0, 0, false, 24, 0, false, {}},
        {"a K-line asked as a trend", 105, 0x00030006, 1, 1, false, 96, 3, true, {}},
        {"any record on a multi-chart page", 105, 0x00030006, 1, 0, true, 96, 3, true, {}},
        {"a ranking marked J goes to the K-line frame",
         272,
         0x0003004A,
         1,
         0,
         false,
         272,
         0,
         false,
         {"tech frame 272"}},
        {"a ranking otherwise", 272, 0x00030006, 1, 0, false, 272, 2, false, {"ranking"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each row starts with an empty hook list and no pane, so what is checked
        // afterwards comes from this record alone.
        HookedPageView page;
        page.SetMainFrame(&localFrame);
        page.multi = c.multi;
        StockLinkParam record = Record(c.type, bank);
        record.flags = c.flags;
        EXPECT_EQ(0, page.GotoStock(&record, c.withStock, 1, nullptr, c.asTrend));
        EXPECT_EQ(c.shownType, page.GetPageRecord()->type);
        // With a null record the answer is the view's own state, not something worked out from a
        // page type: both 272 rows have the same type, yet one expects 0, as that branch leaves
        // the view type alone, and the other 2.
        EXPECT_EQ(c.viewType, page.GetViewType(nullptr));
        EXPECT_EQ(c.paneShown, page.GetCurrentCut() != nullptr);
        EXPECT_EQ(c.hooks, page.hooks);
        // GoBack gets to 0 in two ways here. Rows without a pane stop at the missing current pane,
        // and the two trend rows stop because no earlier entry is found before their own.
        EXPECT_EQ(0, page.GoBack()) << "nothing opened before to go back to";
        page.FreeCreatedObjects();
    }
}

TEST_F(PageOpenTest, AStarFieldRecordWithoutFlagsShowsItsMarketInOnePane) {
    StockLinkParam record = Record(114, bank);
    // Zero flags are the case that gets the default category; any other value is passed on as it
    // came, as the second record shows.
    record.flags = 0;
    page.GotoStock(&record, 1, 1, nullptr, 0);
    auto* pane = dynamic_cast<CCutStarField*>(page.GetCurrentCut());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(page.GetCut(CUOView::kCutStarField), pane);
    EXPECT_EQ(0x8100, page.GetPageRecord()->flags) << "a market category";
    // The comparison takes in the whole record, flags included, so it holds only if the default is
    // written to the page record before the pane is given its category.
    EXPECT_EQ(0, std::memcmp(&pane->GetCategory(), page.GetPageRecord(), sizeof(StockLinkParam)));
    EXPECT_FALSE(pane->GetStocks().empty()) << "the market's instruments";

    StockLinkParam again = Record(114, airport);
    page.GotoStock(&again, 1, 1, nullptr, 0);
    EXPECT_EQ(page.GetCurrentCut(), pane) << "the pane is reused";
    // The reused pane must take the new record's category; keeping 0x8100 would mean it still
    // showed the first record's market.
    EXPECT_EQ(0x00030006, pane->GetCategory().flags);
}

// Both halves open the same page type twice. The trend can be checked by its address, the breadth
// pane cannot, because it is deleted and built again each time.
TEST_F(PageOpenTest, TheTrendPaneIsReusedAndTheBreadthPaneMadeAnew) {
    const StockLinkParam first = Record(96, bank);
    page.GotoStock(&first, 1, 1, nullptr, 0);
    CUODrawObj* trend = page.GetCurrentCut();
    ASSERT_NE(trend, nullptr);
    const StockLinkParam second = Record(96, airport);
    page.GotoStock(&second, 1, 1, nullptr, 0);
    EXPECT_EQ(page.GetCurrentCut(), trend);
    EXPECT_TRUE(Shows(trend, airport));

    StockUserInfo* index = Stock(0x1100, "1A0001");
    const StockLinkParam breadth = Record(21, index);
    page.GotoStock(&breadth, 1, 1, nullptr, 0);
    ASSERT_NE(page.GetCurrentCut(), nullptr);
    // The old pane is freed, so its address may come back for the new one: count the view's objects.
    const INT_PTR objects = page.GetObjectList()->GetCount();
    page.GotoStock(&breadth, 1, 1, nullptr, 0);
    ASSERT_NE(page.GetCurrentCut(), nullptr);
    EXPECT_NE(page.GetObjectList()->Find(page.GetCurrentCut()), nullptr) << "the view draws the new pane";
    // Had the freed pane stayed in the list, the second opening would have added to the count, and
    // the view would hold a pointer to a deleted object.
    EXPECT_EQ(page.GetObjectList()->GetCount(), objects) << "the old breadth pane is gone from the view";
}

// A cell of a multi-chart page, and a page that shares the multi-chart pages' main-chart layout.
class MultiChartCellView : public PageView {
public:
    // This answer is what separates the cell from the ordinary page in the period test: only the
    // cell takes the remembered period.
    BOOL IsMultiChart() override { return TRUE; }
};
class MultiLayoutView : public PageView {
public:
    // The non-zero result makes the page use the main-chart layout stored for multi-chart pages,
    // without the page being a cell itself.
    int SetMultiChartOption(int) override { return 1; }
};

// The period option belongs to the public data that all tests in the process share, so the fixture
// saves its value before a test changes it and puts it back afterwards.
class ReusedKLineTest : public PageOpenTest {
protected:
    void SetUp() override {
        PageOpenTest::SetUp();
        // The option that keeps the period is one of the settings' defaults.
        if (GetPublicData()->FindSettingProperty(kKeepPeriodOption) == nullptr)
            GetPublicData()->InitDefaults();
        periodOption = GetPublicData()->FindSettingProperty(kKeepPeriodOption);
        // A fatal failure in SetUp skips the test body, so the tests can use periodOption without
        // checking it.
        ASSERT_NE(nullptr, periodOption);
        keptOption = periodOption->m_value;
    }
    // TearDown runs even when SetUp failed, and periodOption is then still null, hence the check.
    // The option is restored before the base fixture is taken down.
    void TearDown() override {
        if (periodOption != nullptr)
            periodOption->m_value = keptOption;
        PageOpenTest::TearDown();
    }
    // The period goes into the user settings file, not into a pane, so a pane picks it up only
    // when it is opened or reopened.
    static void RememberPeriod(const char* period) {
        WritePrivateProfileString("k线周期", "period", period, CCutTechAnalysis::UserSettingsFile());
    }
    static constexpr int kKeepPeriodOption = 26222;
    ZovSettingProperty* periodOption = nullptr;
    CString keptOption;
};

// Every record here asks for period 6. With the option on, the cell opens on the remembered 7 and,
// after 8 is remembered, reopens on 8. The ordinary page stays at 6, and with the option off the
// cell goes back to 6 although 8 is still remembered.
TEST_F(ReusedKLineTest, AMultiChartCellOpensAndOpensAgainOnThePeriodLastChosen) {
    periodOption->m_value = "1";
    MultiChartCellView cell;
    cell.SetMainFrame(&localFrame);
    RememberPeriod("7");
    const StockLinkParam first = Record(105, bank);
    cell.GotoStock(&first, 1, 1, nullptr, 0);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(cell.GetCurrentCut());
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(7, pane->m_nPeriod) << "a new cell";
    // The remembered period changes between the two openings; with 7 left in place, a reused pane
    // that ignored the setting would pass as well.
    RememberPeriod("8");
    const StockLinkParam second = Record(105, airport);
    cell.GotoStock(&second, 1, 1, nullptr, 0);
    ASSERT_EQ(pane, cell.GetCurrentCut());
    EXPECT_EQ(8, pane->m_nPeriod) << "the cell's pane reused";

    // An ordinary page keeps the record's period; so does a cell while the option is off.
    page.GotoStock(&first, 1, 1, nullptr, 0);
    auto* pagePane = dynamic_cast<CCutTechAnalysis*>(page.GetCurrentCut());
    ASSERT_NE(nullptr, pagePane);
    EXPECT_EQ(6, pagePane->m_nPeriod);
    // The cell's pane is at 8 when the option goes off, so the 6 expected below can only come from
    // the record.
    periodOption->m_value = "0";
    cell.GotoStock(&first, 1, 1, nullptr, 0);
    EXPECT_EQ(6, pane->m_nPeriod);
    cell.FreeCreatedObjects();
    page.FreeCreatedObjects();
}

TEST_F(ReusedKLineTest, AReusedPaneGivesUpTheLayoutAMaximisedGroupKept) {
    const StockLinkParam first = Record(105, bank);
    page.GotoStock(&first, 1, 1, nullptr, 0);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(page.GetCurrentCut());
    ASSERT_NE(nullptr, pane);
    // Several groups are needed, since maximising one has a layout to save only if there are
    // others to put away.
    ASSERT_GT(pane->m_arGroups.size(), 2u);
    auto* lastGroup = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups.back()->GetFirstObject());
    ASSERT_EQ(1, pane->MaximiseGroup(lastGroup));
    ASSERT_TRUE(pane->HasSavedLayout());
    const StockLinkParam second = Record(105, airport);
    page.GotoStock(&second, 1, 1, nullptr, 0);
    ASSERT_EQ(pane, page.GetCurrentCut());
    EXPECT_FALSE(pane->HasSavedLayout()) << "the instrument opens on the whole layout";
    // The figure is looked up again because opening the new instrument may rebuild the groups, and
    // the earlier pointer could then refer to a deleted object.
    lastGroup = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups.back()->GetFirstObject());
    EXPECT_EQ(1, pane->MaximiseGroup(lastGroup));
    EXPECT_TRUE(pane->HasSavedLayout()) << "the next double click maximises anew";
    page.FreeCreatedObjects();
}

// The shared layout is written only after the first opening. The pane therefore starts with more
// than one group, and the drop to a single group must come from the reopening.
TEST_F(ReusedKLineTest, APageSharingTheMultiChartLayoutTakesItWhenItsPaneIsReused) {
    MultiLayoutView shared;
    shared.SetMainFrame(&localFrame);
    const StockLinkParam first = Record(105, bank);
    shared.GotoStock(&first, 1, 1, nullptr, 0);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(shared.GetCurrentCut());
    ASSERT_NE(nullptr, pane);
    ASSERT_GT(pane->m_arGroups.size(), 1u);
    const CString multiData = GetUserPath(kUserPathSettings, 0) + "UserSeting\\MultiData.ini";
    // KLINE and MA together make up one group, the main chart, so the layout lists two indicators
    // but the test expects one group.
    WritePrivateProfileString("多周期", "主图指标详细", "KLINE:1,MA:1;", multiData);
    const StockLinkParam second = Record(105, airport);
    shared.GotoStock(&second, 1, 1, nullptr, 0);
    ASSERT_EQ(pane, shared.GetCurrentCut());
    EXPECT_EQ(1u, pane->m_arGroups.size()) << "the main chart alone, as the shared layout has it";
    // A null value deletes the key, so the layout does not carry over to later tests that read the
    // same file.
    WritePrivateProfileString("多周期", "主图指标详细", nullptr, multiData);
    shared.FreeCreatedObjects();
}

// A page whose finance object is a chart object that counts how often it is asked to show itself.
class FinancePage : public PageView {
public:
    // The record is copied, not kept by pointer, so the test can still compare it after GotoStock
    // has returned. The look-up is counted even when there is no object to give back.
    CUOBase* FindFinanceObject(const StockLinkParam* record) override {
        ++lookups;
        found = *record;
        return haveObject ? &finance : nullptr;
    }
    // Counting the calls to Show separately from the look-ups is what distinguishes an object that
    // was found from one that was also shown.
    class ShownObject : public CUOBase {
    public:
        void Show(int flag) override { shows.push_back(flag); }
        std::vector<int> shows;
    } finance;
    bool haveObject = true;
    int lookups = 0;
    StockLinkParam found{};
};

TEST_F(ViewOpenTest, AFinanceRecordShowsThePagesFinanceObjectUnlessItsFlagsSayOtherwise) {
    // The look-up and the showing are decided one after the other. Flags 104 stop before the
    // look-up, giving 0 and 0; flags 28490 look the object up but do not show it, giving 1 and 0;
    // other flags do both, unless the look-up returns null.
    const struct {
        const char* what;
        LONG flags;
        bool haveObject;
        int lookups;
        size_t shows;
    } cases[] = {
        {"an ordinary record", 0x00030006, true, 1, 1},
        {"flags 104 name the object without a look-up", 104, true, 0, 0},
        {"flags 28490 find it without showing it", 28490, true, 1, 0},
        {"a page without a finance object", 0, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinancePage finance;
        finance.SetMainFrame(&localFrame);
        finance.haveObject = c.haveObject;
        StockLinkParam record = Record(80, bank);
        record.flags = c.flags;
        finance.GotoStock(&record, 1, 1, nullptr, 0);
        EXPECT_EQ(c.lookups, finance.lookups);
        EXPECT_EQ(c.shows, finance.finance.shows.size());
        EXPECT_EQ(80, finance.GetPageRecord()->type) << "the record is kept as it came";
        EXPECT_EQ(nullptr, finance.GetCurrentCut()) << "no pane is made for it";
        // Without a look-up, found is still all zero and there is no code to compare.
        if (c.lookups > 0) {
            EXPECT_EQ(0, std::memcmp(&finance.found.code, &bank->code, sizeof(CodeInfo)));
        }
    }
}

// The addresses come from a settings file written for the test, which lists keys for the 上证 market
// only. The missing keys of other markets are what the unlisted-market case depends on.
class InfoAskTest : public ViewOpenTest {
protected:
    void SetUp() override {
        ViewOpenTest::SetUp();
        // The provider is process-wide state, so one chosen by an earlier test is dropped first.
        // The new one is selected only after its file exists.
        ResetInfoProvider();
        platform::testing::WriteTestFile("Setting\\infopath.ini",
                                         "[财经]\r\n"
                                         "上证盘后资讯路径=/after/$jys/%s.txt;x;txt\r\n"
                                         "上证分时资讯路径=/day/$jys/%s.txt;x;txt\r\n"
                                         "上证F10资讯路径=/f10/$jys/%s.txt;x;txt\r\n"
                                         "上证报表资讯路径=/report/$jys/%s.txt;x;txt\r\n");
        SetInfoProvider("财经", FALSE);
    }
    void TearDown() override {
        ResetInfoProvider();
        ViewOpenTest::TearDown();
    }
    // The field has a fixed width and may be filled without a terminating zero, so the length is
    // limited to the width to stay inside the packet.
    static std::string TextAt(const std::vector<BYTE>& packet, size_t offset, size_t width) {
        const char* text = reinterpret_cast<const char*>(packet.data() + offset);
        return std::string(text, strnlen(text, width));
    }
};

TEST_F(InfoAskTest, ThePageTypeChoosesTheInformationKeyOfTheInstrument) {
    // For 105 the market name 上证 fills the %s of the descriptor, giving the key 上证盘后资讯路径. In that
    // key's value, /after/$jys/%s.txt, $jys becomes shase and %s becomes 600036. The other three
    // rows differ only in the key chosen.
    const struct {
        int pageType;
        const char* descriptor;
        const char* path;
    } cases[] = {
        {105, "%s盘后资讯路径; ; ;infopath.ini", "/after/shase/600036.txt"},
        {96, "%s分时资讯路径; ; ;infopath.ini", "/day/shase/600036.txt"},
        {80, "%sF10资讯路径; ; ;infopath.ini", "/f10/shase/600036.txt"},
        {130, "%s报表资讯路径; ; ;infopath.ini", "/report/shase/600036.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageType);
        // Both lists start with one entry, so an implementation that cleared them or wrote over
        // index 0 would be caught. Packets and lengths run in parallel and must grow together.
        AskPacketList packets(1);
        std::vector<int> lengths{7};
        StockUserInfo* holder = bank;
        view.MakeInfoAsk(&holder, 9, 0, c.pageType, &packets, &lengths);
        ASSERT_EQ(2u, packets.size()) << "appended after what the batch holds";
        ASSERT_EQ(2u, lengths.size());
        const std::vector<BYTE>& packet = packets[1];
        ASSERT_EQ(packet.size(), static_cast<size_t>(lengths[1]));
        // The last field read below starts at 228 and is 192 bytes wide, so it ends at 420; a
        // shorter packet must stop the test before those reads.
        ASSERT_GE(packet.size(), 420u);
        const auto* head = reinterpret_cast<const AskDataHead*>(packet.data());
        EXPECT_EQ(0x502, head->type);
        EXPECT_EQ(9, head->serial);
        EXPECT_EQ(view.GetAskToken(), head->key);
        EXPECT_NE(0u, head->key);
        EXPECT_EQ(0, std::memcmp(&head->code, &bank->code, sizeof(CodeInfo)));
        EXPECT_EQ(c.descriptor, TextAt(packet, 36, 128));
        EXPECT_EQ(c.path, TextAt(packet, 228, 192));
    }
}

TEST_F(InfoAskTest, NoInstrumentAnotherPageTypeOrAnUnlistedMarketAddsNothing) {
    StockUserInfo* none = nullptr;
    StockUserInfo* holder = bank;
    StockUserInfo* shenzhen = Stock(0x1201, "000001");
    ASSERT_NE(nullptr, shenzhen);
    // The holder is a pointer to a pointer, so it can be missing in two ways: no holder at all, or
    // a holder whose instrument is null.
    const struct {
        const char* what;
        StockUserInfo** holder;
        int pageType;
    } cases[] = {
        {"no holder", nullptr, 105},
        {"an empty holder", &none, 105},
        {"a page type without a key", &holder, 34},
        {"a market the settings do not list", &shenzhen, 105},
    };
    // Packets and lengths both have to stay empty: a length without its packet would put the two
    // lists out of step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AskPacketList packets;
        std::vector<int> lengths;
        view.MakeInfoAsk(c.holder, 1, 0, c.pageType, &packets, &lengths);
        EXPECT_TRUE(packets.empty());
        EXPECT_TRUE(lengths.empty());
    }
}

} // namespace
