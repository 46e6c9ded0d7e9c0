/*
 * Checks the quote report in two ways: how caption sections are chosen and read from settings
 * files, and how a live grid behaves inside a small window tree. The fixture registers demo
 * markets and supplies a frame that records packets; Load then follows the order parameter,
 * columns, rows. Tests that need a main window, a tab host or painting call ShowUnderMainWindow
 * before loading. What the report sends outward is read back from the frame's packets, the main
 * window's hand-overs and the host's message count.
 */
#include "lmr/grid/grid_table_report.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/report_caption_map.h"
#include "lmr/grid/report_menus.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

// The page frame of the reports: its list query is the code tables', its packets are kept.
class ReportTestFrame : public CPageFrameBase {
public:
    void SendPacket(const BYTE* packet, int length, DWORD, int) override { sent.emplace_back(packet, packet + length); }
    std::vector<std::vector<BYTE>> sent;
};

// The program's main window as the report finds it: by its class name.
class CMainFrame : public CWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // lParam carries the address of the sender's array. It is copied before the message
        // returns, so a recorded hand-over does not depend on how long the sender keeps it; the
        // stock pointers inside are still shared.
        if (message == messages::GetMainWindowMessage()) {
            handedOver.push_back({wParam, *reinterpret_cast<CArray<StockUserInfo*, StockUserInfo*>*>(lParam)});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    struct HandOver {
        WPARAM marker;
        std::vector<StockUserInfo*> Stocks() const {
            std::vector<StockUserInfo*> stocks;
            // Slots without a stock are left out, so the result can be shorter than the list and
            // positions in it are not grid rows.
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
                if (list[i] != nullptr)
                    stocks.push_back(list[i]);
            return stocks;
        }
        HandOver(WPARAM m, const CArray<StockUserInfo*, StockUserInfo*>& l) : marker(m) { list.Copy(l); }
        CArray<StockUserInfo*, StockUserInfo*> list;
    };
    std::vector<HandOver> handedOver;
};
// The macro turns the bare name into the runtime class name, so the string is "CMainFrame" even
// though the class sits in an unnamed namespace.
IMPLEMENT_DYNAMIC(CMainFrame, CWnd)

StockLinkParam MarketParam(WORD market, LONG type = 130, LONG flags = 0x100) {
    StockLinkParam param{};
    param.type = type;
    param.flags = flags;
    param.code.market = market;
    return param;
}

class ReportTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        RegisterDemoMarkets();
        SetCurrentColGroup("自选");
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&frame); });
        table = std::make_unique<CGridTableReport>();
    }
    void TearDown() override {
        // Destroying the main window takes its child windows with it, the report's included, so
        // shown is cleared before the base teardown could use it. Tests that never showed the
        // report skip this.
        if (mainWindow.GetSafeHwnd() != nullptr) {
            mainWindow.DestroyWindow();
            shown = nullptr;
        }
        GridTableTest::TearDown();
        FreeAllBourseInfo();
    }
    CGridTableReport* Report() { return static_cast<CGridTableReport*>(Table()); }
    // As the host does: the columns of the report's set, then the list of the parameter.
    int Load(const StockLinkParam& param) {
        // Setting the parameter does not count as loading it: the RefreshTable below still returns
        // 1 for a first load, and 3 when the same market list is asked for again.
        Report()->SetTableParam(&param);
        TableUpdateParam update;
        Report()->ApplyTableUpdate(&update);
        return Report()->RefreshTable(&param, 0);
    }
    // The built-in columns that the current column group has records for.
    static std::vector<WORD> KnownBuiltInColumns() {
        // The order of these ids matters: the market report test expects the movable columns in
        // this sequence. Ids without a record are dropped, so the result depends on
        // SetCurrentColGroup.
        std::vector<WORD> ids;
        for (WORD id : {10075, 10058, 10047, 10076, 10048, 10049, 10050, 10051, 10052, 10053, 10054, 10055, 10056,
                        10057, 10067, 10122, 10070, 10059, 10060})
            if (GetColProperty(id) != nullptr)
                ids.push_back(id);
        return ids;
    }
    std::vector<WORD> ColumnIds() {
        std::vector<WORD> ids;
        for (INT_PTR i = 0; i < Report()->GetColumns().GetSize(); ++i)
            ids.push_back(Report()->GetColumns()[i]->GetColumnId());
        return ids;
    }
    CString HeaderText(WORD id) {
        const int col = Report()->FindColumnIndex(id);
        GridItem item;
        // The mask asks for the text alone. The item keeps a pointer to it, so the variable has to
        // live until GetDrawItem returns.
        UINT mask = kItemText;
        item.mask = &mask;
        item.row = 0;
        item.col = col;
        Report()->GetDrawItem(&item, Report()->GetColumnDescriptor(col), nullptr);
        return item.text;
    }
    std::vector<CString> ListedCodes() {
        std::vector<CString> codes;
        // The header row has a slot too but no stock, so null slots are skipped: 8 rows give 7
        // codes in the market report test. Codes are taken by their length of 6, not up to a
        // terminating zero.
        for (INT_PTR i = 0; i < Report()->GetCodeList().GetSize(); ++i)
            if (StockUserInfo* stock = Report()->GetCodeList()[i])
                codes.push_back(CString(stock->code.code, 6));
        return codes;
    }
    void WriteRankings(const std::vector<RankMenuItem>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            WriteRankItem(CString(std::to_string(i).c_str()), items[i]);
    }
    // The report in a host window in a page under a window of the main window's class, as the
    // page frame lays it out (its pages are measured on the window two levels above its host).
    void ShowUnderMainWindow() {
        ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400, nullptr,
                                        nullptr));
        ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE, 0, 0, 900, 400, mainWindow.m_hWnd,
                                  nullptr));
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE, 0, 0, 900, 400, page.m_hWnd, nullptr));
        ASSERT_NE(0, table->Create(RECT{0, 0, 900, 400}, &host, 100));
        // The unique_ptr gives the report up here. Nothing in the fixture deletes it directly
        // afterwards, and a test that destroys the main window has to null shown as well.
        shown = table.release();
        RunUntilIdle();
    }

    StandInApp app;
    ReportTestFrame frame;
    CMainFrame mainWindow;
    CWnd page;
    platform::testing::MessageCountingWindow<CWnd> host{messages::ActiveTabChangedMessage()};
    // Declared last and so destroyed first, before the frame that the hook's lambda points at.
    ServiceSet services;
};

// When several patterns fit the market, the one with more leading digits wins whatever its place:
// 0x1101 fits both 1*** and 110*, and 110* is taken at index 1 or 0. Without a four-digit market
// the list name decides. There a star demands further text on its side, so *ETF fits 沪ETF but not
// ETF基金, and *ETF* does not fit a bare ETF. Commas separate alternatives, and letter case is
// ignored.
TEST(ReportCaptionMap, SectionsAreChosenByMarketThenByListName) {
    const struct {
        std::vector<const char*> sections;
        WORD market;
        const char* name;
        int chosen;
    } cases[] = {
        {{"110*", "1101"}, 0x1101, "", 1},
        {{"1***", "110*"}, 0x1101, "", 1},
        {{"110*", "1***"}, 0x1101, "", 0},
        {{"1***"}, 0x1203, "", 0},
        {{"2***", "120*"}, 0x1101, "", -1},
        // 0x800 gives three digits: only names choose.
        {{"800", "80*", "全球*"}, 0x0800, "全球外汇", 2},
        {{"800"}, 0x0800, "", -1},
        // 0x8101 prints as ffff8101 and is matched by its last four digits.
        {{"FFFF", "8101"}, 0x8101, "", 1},
        {{"*ETF"}, 0, "ETF基金", -1},
        {{"*ETF"}, 0, "沪ETF", 0},
        {{"ETF*"}, 0, "沪深ETF", -1},
        {{"ETF*"}, 0, "ETF基金", 0},
        {{"*ETF*"}, 0, "ETF", -1},
        {{"*ETF*"}, 0, "大ETF小", 0},
        {{"其他,*LOF,ETF"}, 0, "etf联接", 0},
        {{"X", "Y"}, 0, "", -1},
    };
    for (const auto& c : cases) {
        CStringArray sections;
        for (const char* name : c.sections)
            sections.Add(name);
        EXPECT_EQ(c.chosen, ChooseCaptionSection(sections, c.market, c.name))
            << c.sections[0] << " " << std::hex << c.market << " " << c.name;
    }
}

TEST(ReportCaptionMap, UpperCasingANameKeepsItsGbkCharacters) {
    // "乙" is B9 C3 and "搿" EE 61: a trail byte that is a lower-case letter stays as it is.
    CStringArray sections;
    // Upper-casing byte by byte would turn 61 into 41 and so make a different character. Two
    // checks guard against that: the pattern EE 61 has to match the name, and the pattern EE 41
    // must not.
    sections.Add("\xEE\x61*");
    EXPECT_EQ(0, ChooseCaptionSection(sections, 0, "\xEE\x61x"));
    sections[0] = "\xEE\x41*";
    EXPECT_EQ(-1, ChooseCaptionSection(sections, 0, "\xEE\x61x"));
}

TEST_F(ReportTest, CaptionKeysThatAreNoColumnIdsOrHaveNoCaptionAreSkipped) {
    // Of these keys 10049 and 10051 survive. 10050 has an empty caption, abc is no number, and
    // 70000 and -1 lie outside a WORD's 0 to 65535; cut to 16 bits they would pose as the ids 4464
    // and 65535.
    platform::testing::WriteTestFile("Setting\\TableColMap.cfg",
                                     "[1101]\r\n10049=最新\r\n10050=\r\nabc=x\r\n70000=y\r\n-1=z\r\n"
                                     "10051=一二三四五六七八九十一二三四五六七\r\n");
    const std::map<WORD, CString> captions = ReadCaptionSection("1101", CaptionMapFile());
    ASSERT_EQ(2u, captions.size());
    EXPECT_EQ(CString("最新"), captions.at(10049));
    // 34 bytes cut to 32 on a character boundary.
    EXPECT_EQ(CString("一二三四五六七八九十一二三四五六"), captions.at(10051));
}

TEST_F(ReportTest, AMarketReportShowsTheBuiltInColumnsAndItsMarketsCaptions) {
    platform::testing::WriteTestFile("Setting\\TableColMap.cfg", "[1***]\r\n10049=一类\r\n[110*]\r\n10049=成交\r\n");
    ShowUnderMainWindow();
    const StockLinkParam param = MarketParam(0x1101);
    EXPECT_EQ(1, Load(param));
    // Compared sorted, because fixed columns need not stand in the order in which they were added.
    // This local hides the fixture's shown; Report() does not use it.
    std::vector<WORD> shown = ColumnIds();
    std::sort(shown.begin(), shown.end());
    std::vector<WORD> expected = KnownBuiltInColumns();
    ASSERT_GE(expected.size(), 12u);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, shown);
    // The columns that are not fixed keep the order they were added in.
    const std::vector<WORD> all = ColumnIds();
    const std::vector<WORD> data(all.begin() + Report()->GetFixedColumnCount(), all.end());
    std::vector<WORD> added;
    for (WORD id : KnownBuiltInColumns())
        if (std::find(data.begin(), data.end(), id) != data.end())
            added.push_back(id);
    EXPECT_EQ(added, data);
    EXPECT_EQ(CString("成交"), HeaderText(10049));
    EXPECT_EQ(CString("上海Ａ股报价表"), Report()->GetTitle());
    EXPECT_EQ((std::vector<CString>{"600000", "600004", "500001", "500002", "500003", "600036", "500005"}),
              ListedCodes());
    EXPECT_EQ(8, Report()->GetRowCount());

    ASSERT_EQ(1u, mainWindow.handedOver.size());
    // The cast is applied before the addition, so 10086 is added to the address as a plain number,
    // not scaled by the object's size.
    EXPECT_EQ(reinterpret_cast<WPARAM>(&mainWindow) + 10086, mainWindow.handedOver[0].marker);
    EXPECT_EQ(7u, mainWindow.handedOver[0].Stocks().size());

    // The same parameter again keeps the rows and hands nothing over.
    frame.sent.clear();
    EXPECT_EQ(3, Report()->RefreshTable(&param, 0));
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_EQ(1u, mainWindow.handedOver.size());
}

// Flag 0x200 replaces 0x100 here, and with it the repeat returns 1 instead of 3 and makes a second
// hand-over.
TEST_F(ReportTest, ABlockListIsAlwaysLoadedAgain) {
    ShowUnderMainWindow();
    const StockLinkParam param = MarketParam(0x1101, 130, 0x200);
    EXPECT_EQ(1, Load(param));
    EXPECT_EQ(1, Report()->RefreshTable(&param, 0));
    EXPECT_EQ(2u, mainWindow.handedOver.size());
}

TEST_F(ReportTest, WithoutAPageFrameTheParameterIsKeptAndNothingListed) {
    const ServiceHandle noFrame = GetGridFrameHooks().activeChildFrame.StandIn(nullptr);
    const StockLinkParam param = MarketParam(0x1201);
    EXPECT_EQ(1, Report()->RefreshTable(&param, 0));
    EXPECT_EQ(0x1201, Report()->GetTableParam().code.market);
    EXPECT_TRUE(ListedCodes().empty());
    EXPECT_EQ(CString("深圳Ａ股报价表"), Report()->GetTitle());
    const StockLinkParam other = MarketParam(0x4000);
    Report()->SetTableParam(&other);
    EXPECT_EQ(CString("报价表"), Report()->GetTitle());
}

TEST_F(ReportTest, ADraggedColumnRewritesItsSetAndDefaultSetsAreNotWritten) {
    const std::string file = platform::testing::WriteTestFile(
        "Setting\\TableColGroup.cfg", "[三列]\r\n0=10049\r\n1=10050\r\n2=10057\r\n[空]\r\n");
    // A set with no entries, as well as one with no section at all, falls back to the built-in
    // columns.
    const struct {
        const char* set;
        size_t columns;
    } cases[] = {{"三列", 3}, {"空", KnownBuiltInColumns().size()}, {"缺省", KnownBuiltInColumns().size()},
                 {"没有", KnownBuiltInColumns().size()}};
    for (const auto& c : cases) {
        Report()->ResetColumnIndexMap(c.set);
        EXPECT_EQ(c.columns, ColumnIds().size()) << c.set;
    }
    Report()->SetColumnSetName("三列");
    Report()->ResetColumnIndexMap("三列");
    // 10049, 10050, 10057 becomes 10057, 10049, 10050, and the keys 0 to 2 are rewritten in that
    // order. ResetColumnIndexMap supplied the columns, while SetColumnSetName chose the section to
    // write, so both are called first.
    Report()->OnColumnMoved(2, 0);
    EXPECT_EQ(CString("10057"), ReadIniText("三列", "0", "", file.c_str()));
    EXPECT_EQ(CString("10049"), ReadIniText("三列", "1", "", file.c_str()));
    EXPECT_EQ(CString("10050"), ReadIniText("三列", "2", "", file.c_str()));
    const std::string before = platform::testing::ReadTestFile(file);
    Report()->SetColumnSetName("空");
    // Only the name was switched, so the grid still holds three columns to move. Comparing the
    // whole file would also reveal a write to another section.
    Report()->OnColumnMoved(1, 0);
    EXPECT_EQ(before, platform::testing::ReadTestFile(file));
}

TEST_F(ReportTest, ARankingTableStartsOnTheChangeRatioAndTheKeysWalkItsCycle) {
    ShowUnderMainWindow();
    const StockLinkParam param = MarketParam(0x1101, CGridTableReport::kRankingTableType);
    Load(param);
    EXPECT_EQ(10057, Report()->GetRankingColumn());
    EXPECT_EQ(Report()->GetFixedColumnCount(), Report()->GetSortColumn());
    EXPECT_EQ(10057, Report()->GetColumns()[Report()->GetFixedColumnCount()]->GetColumnId());
    std::vector<StockUserInfo*> asked;
    std::vector<AskPacket> more;
    const AskPacket request = Report()->MakeRequestPacket(1, -1, &asked, &more);
    ASSERT_GE(request.size(), 2u);
    EXPECT_EQ(kSortAskType, *reinterpret_cast<const WORD*>(request.data()));

    // Multiply steps forward and divide back, so the ranking goes from 10057 to 10071, back to
    // 10057 and on to 10070. VK_OEM_2, the main keyboard's slash on a US layout, acts as divide.
    Report()->OnKeyDown(VK_MULTIPLY, 1, 0);
    EXPECT_EQ(10071, Report()->GetRankingColumn());
    Report()->OnKeyDown(VK_DIVIDE, 1, 0);
    EXPECT_EQ(10057, Report()->GetRankingColumn());
    Report()->OnKeyDown(VK_OEM_2, 1, 0);
    EXPECT_EQ(10070, Report()->GetRankingColumn());
}

TEST_F(ReportTest, RankingMenuCommandsChooseTheColumnAndDirection) {
    // In both entries the first command sorts descending and the second ascending: 30001 gives
    // 10051 down, 30004 gives 10060 up.
    WriteRankings({{10051, 30001, 30002, "", ""}, {10060, 30003, 30004, "", ""}});
    const StockLinkParam param = MarketParam(0x1101);
    Report()->SetTableParam(&param);
    Report()->ResetColumnIndexMap("");
    const struct {
        UINT command;
        int column;
        BOOL ascending;
    } cases[] = {{30001, 10051, 0}, {30004, 10060, 1}, {39999, 10060, 1}};
    // The cases build on each other: the unknown command 39999 is expected to leave the column and
    // direction that 30004 set.
    for (const auto& c : cases) {
        Report()->OnRankingCommand(c.command);
        EXPECT_EQ(c.column, Report()->GetRankingColumn()) << c.command;
        EXPECT_EQ(c.ascending, Report()->IsSortAscending()) << c.command;
    }
    // Outside a ranking table "/" walks the menu's columns, wrapping.
    Report()->OnKeyDown(VK_DIVIDE, 1, 0);
    EXPECT_EQ(10051, Report()->GetRankingColumn());
}

TEST_F(ReportTest, ThreeClicksOnOneHeaderSortDownUpThenReloadTheTab) {
    ShowUnderMainWindow();
    const StockLinkParam param = MarketParam(0x1101);
    Load(param);
    const int col = Report()->FindColumnIndex(10049);
    ASSERT_GE(col, 0);
    const CCellID header(0, col);
    Report()->OnFixedRowClick(header, -1);
    EXPECT_EQ(col, Report()->GetSortColumn());
    EXPECT_FALSE(Report()->IsSortAscending());
    Report()->OnFixedRowClick(header, -1);
    EXPECT_TRUE(Report()->IsSortAscending());
    // Two clicks have only sorted. The third has to reach the host within the call itself, as no
    // messages are pumped before the count is read.
    EXPECT_EQ(0, host.count);
    Report()->OnFixedRowClick(header, -1);
    EXPECT_EQ(1, host.count);
}

TEST_F(ReportTest, TheRowUnderTheMousePaintsInTheHotColours) {
    for (int scheme : {kDarkStyleCommand, kLightStyleCommand}) {
        // The scheme is set before the report is made and the colours are read, so both rounds run
        // wholly under their own scheme.
        g_colorScheme = scheme;
        table = std::make_unique<CGridTableReport>();
        ShowUnderMainWindow();
        const StockLinkParam param = MarketParam(0x1101);
        Load(param);
        Paint();
        const COLORREF hot = SettingsColour(184);
        const COLORREF fixedHot = scheme == kDarkStyleCommand ? RGB(30, 30, 30) : RGB(239, 242, 254);
        const int dataCol = Report()->FindColumnIndex(10050);
        RECT cell;
        ASSERT_TRUE(Report()->GetCellRect(2, dataCol, &cell));
        Report()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
        RunUntilIdle();
        EXPECT_EQ(2, Report()->GetHotRow());
        EXPECT_GT(CountInCell(2, dataCol, hot), 0) << scheme;
        ASSERT_GE(Report()->GetFixedColumnCount(), 1);
        EXPECT_GT(CountInCell(2, 0, fixedHot), 0) << scheme;
        EXPECT_EQ(0, CountInCell(3, dataCol, hot)) << scheme;
        // Moving on repaints the old row without the highlight.
        ASSERT_TRUE(Report()->GetCellRect(4, dataCol, &cell));
        Report()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
        RunUntilIdle();
        EXPECT_EQ(0, CountInCell(2, dataCol, hot)) << scheme;
        EXPECT_GT(CountInCell(4, dataCol, hot), 0) << scheme;
        // The next round creates the same window objects again, so they have to be destroyed
        // first.
        mainWindow.DestroyWindow();
        shown = nullptr;
        RunUntilIdle();
    }
    g_colorScheme = kLightStyleCommand;
}

TEST_F(ReportTest, NoRowLightsUpWhileAColumnIsBeingResized) {
    table = std::make_unique<CGridTableReport>();
    ShowUnderMainWindow();
    Load(MarketParam(0x1101));
    Paint();
    const COLORREF hot = SettingsColour(184);
    const int dataCol = Report()->FindColumnIndex(10050);
    RECT header;
    RECT cell;
    ASSERT_TRUE(Report()->GetCellRect(0, dataCol, &header));
    ASSERT_TRUE(Report()->GetCellRect(2, dataCol, &cell));
    // A press on the header's divider starts resizing the column; the pointer then crosses row 2.
    Report()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(header.right - 1, header.top + 3));
    Report()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(header.right - 1, header.top + 3));
    Report()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
    RunUntilIdle();
    // -1 stands for no row: the pointer is over row 2, but the drag still has the mouse.
    EXPECT_EQ(-1, Report()->GetHotRow());
    EXPECT_EQ(0, CountInCell(2, dataCol, hot));
    Report()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
    // Once the resize ends the row under the pointer lights up again.
    Report()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 4, cell.top + 3));
    RunUntilIdle();
    EXPECT_EQ(2, Report()->GetHotRow());
}

} // namespace
