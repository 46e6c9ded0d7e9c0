/*
 * Drives real list windows inside a hidden-from-nobody popup host and checks them through the list
 * view's cells, marks and painted pixels. Records are made by Result and enter through AddResult,
 * the distribution functions or a raw server answer. The fixture owns the lists and tears them
 * down before the host; the last test instead puts a list into a page to compare its two context
 * menus.
 */
#include "lmr/tables/command_ids.h"
#include "lmr/tools/dialogs/wnd_alarm_list.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets only what the tests vary and leaves lead at its default, so a record from here adds a row
// unless the test sets lead itself.
IndicateResultSend Result(const char* code, const char* condition, const char* price, int rise = 0) {
    IndicateResultSend record;
    const CodeInfo key = MakeCode(0x1101, code);
    record.stock.CopyFrom(GetStockUserInfo(&key, TRUE));
    // Set after CopyFrom so that the record carries the requested market and code whatever the
    // lookup filled in.
    record.stock.code = key;
    record.text = condition;
    record.priceText = price;
    record.rise = rise;
    return record;
}

class WndAlarmListTest : public ::testing::Test {
protected:
    // The demo markets must be registered before Result looks up an instrument by its code.
    void SetUp() override {
        RegisterDemoMarkets();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override {
        // The lists are child windows of the host, so their objects go first; the market data is
        // released last, once no list remains.
        lists.clear();
        host.DestroyWindow();
        platform::testing::DestroyTestWindows();
        FreeAllBourseInfo();
    }
    CWndAlarmList* Open(UINT panelId) {
        lists.push_back(std::make_unique<CWndAlarmList>(panelId));
        // Creating the window runs WM_CREATE, which builds the list view; before that AddResult
        // would have no control to write to.
        EXPECT_TRUE(lists.back()->Create(&host, panelId));
        // The size matters: the rows that fit on a page decide when the list follows new results,
        // and the colour test needs visible cells.
        lists.back()->MoveWindow(0, 0, 300, 200);
        return lists.back().get();
    }
    static std::string Cell(CWndAlarmList* list, int row, int column) {
        return list->List().GetItemText(row, column).GetString();
    }
    // Gives -1 when no row is marked.
    static int Marked(CWndAlarmList* list) { return list->List().GetNextItem(-1, LVNI_SELECTED); }

    CWnd host;
    std::vector<std::unique_ptr<CWndAlarmList>> lists;
};

TEST_F(WndAlarmListTest, EachResultGoesToEveryListOfItsPanel) {
    // Two lists share the notice panel, so one notice must appear in both, while the alarm and the
    // pick each stay within their own panel.
    CWndAlarmList* notices = Open(kBottomMovesCommand);
    CWndAlarmList* alsoNotices = Open(kBottomMovesCommand);
    CWndAlarmList* alarms = Open(kBottomForecastCommand);
    CWndAlarmList* picks = Open(kBottomStockPickCommand);
    IndicateResultSend notice = Result("600000", "大单买入:500 手", "10.200");
    IndicateResultSend alarm = Result("600000", "突破", "10.30/1.20");
    IndicateResultSend pick = Result("600001", "选中", "8.00");
    EXPECT_EQ(0, AddFastAlarmResult(0, &notice));
    EXPECT_EQ(0, OnAlarmResult(0, &alarm));
    EXPECT_EQ(0, OnPickResult(0, &pick));
    EXPECT_EQ(1, notices->RowCount());
    EXPECT_EQ(1, alsoNotices->RowCount());
    EXPECT_EQ(1, alarms->RowCount());
    EXPECT_EQ(1, picks->RowCount());
    EXPECT_EQ("大单买入:500 手", Cell(notices, 0, 1));
    EXPECT_EQ("10.30/1.20", Cell(alarms, 0, 2));
    // The notice list's third column is the price alone, and narrower.
    char heading[32] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    notices->List().GetColumn(2, &column);
    EXPECT_STREQ("现价", heading);
    EXPECT_EQ(60, column.cx);
    // The same LVCOLUMN and buffer are used again, so the second call overwrites heading and
    // width.
    alarms->List().GetColumn(2, &column);
    EXPECT_STREQ("现价/盈亏", heading);
    EXPECT_EQ(85, column.cx);
}

TEST_F(WndAlarmListTest, AnUpdateRenewsTheLowestRowOfItsInstrument) {
    CWndAlarmList* list = Open(kBottomMovesCommand);
    // 600000 takes rows 0 and 2, so the update must change row 2 and leave row 0 at its old price.
    for (const char* code : {"600000", "600001", "600000"})
        list->AddResult(Result(code, "大幅放量", "10.000"));
    IndicateResultSend update = Result("600000", "", "10.500");
    // A non-zero lead turns the record into an update, which never adds a row.
    update.lead = 1;
    list->AddResult(update);
    EXPECT_EQ(3, list->RowCount());
    EXPECT_EQ("10.000", Cell(list, 0, 2));
    EXPECT_EQ("10.500", Cell(list, 2, 2));
    // No row carries 600004, so the search comes back empty and the row count stays at 3.
    IndicateResultSend stranger = Result("600004", "", "1.000");
    stranger.lead = 1;
    list->AddResult(stranger);
    EXPECT_EQ(3, list->RowCount()) << "an update for an instrument without a row is dropped";
}

TEST_F(WndAlarmListTest, TheListFollowsUnlessTheMarkIsFarUp) {
    CWndAlarmList* list = Open(kBottomMovesCommand);
    for (int i = 0; i < 40; ++i)
        list->AddResult(Result("600000", "大幅放量", "10.000"));
    EXPECT_EQ(39, Marked(list)) << "the mark followed every new row";
    // Row 0 of 40 is far above the last half page, so the next result is added without moving the
    // mark.
    list->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list->AddResult(Result("600000", "大幅放量", "10.000"));
    EXPECT_EQ(0, Marked(list)) << "a mark at the top stays";
    // There are 41 rows now; row 39 is near enough to the end for the list to follow again, and
    // the new row has index 41.
    list->List().SetItemState(39, LVIS_SELECTED, LVIS_SELECTED);
    list->AddResult(Result("600000", "大幅放量", "10.000"));
    EXPECT_EQ(41, Marked(list));
}

TEST_F(WndAlarmListTest, TheThousandAndSecondResultStartsTheListAgain) {
    CWndAlarmList* list = Open(kBottomForecastCommand);
    // The limit is tested before a row is added: the 1001st result finds 1000 rows, which is not
    // above the limit, so it still goes in.
    for (int i = 0; i < 1001; ++i)
        list->AddResult(Result("600000", "突破", "1.00"));
    EXPECT_EQ(1001, list->RowCount());
    // This one finds 1001 rows; both the records and the view are emptied, and it becomes the only
    // row.
    list->AddResult(Result("600001", "突破", "2.00"));
    EXPECT_EQ(1, list->RowCount());
    EXPECT_EQ(1, list->List().GetItemCount());
    EXPECT_EQ("2.00", Cell(list, 0, 2));
}

TEST_F(WndAlarmListTest, RowsAreRedWhenUpAndCyanOtherwise) {
    CWndAlarmList* list = Open(kBottomMovesCommand);
    list->AddResult(Result("600000", "涨", "10.000", 1));
    list->AddResult(Result("600001", "跌", "9.000", 0));
    // Painting has to be finished before pixels are read.
    platform::testing::RunUntilIdle();
    const HWND window = list->List().GetSafeHwnd();
    // The text is smoothed against the black background: its strongest pixel is the row's colour
    // scaled down, red alone for a rise, green and blue equal with a third of red for the others.
    const auto strongestInk = [list, window](int row) {
        CRect cell;
        list->List().GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
        // Inside the grid lines.
        cell.DeflateRect(2, 2);
        COLORREF strongest = 0;
        for (LONG x = cell.left; x < cell.right; ++x)
            for (LONG y = cell.top; y < cell.bottom; ++y) {
                const COLORREF pixel = platform::WindowPixel(window, {x, y});
                // Brightness is taken as the sum of the three channels; on the black background
                // the brightest pixel is the one the text covers most.
                if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >
                    GetRValue(strongest) + GetGValue(strongest) + GetBValue(strongest))
                    strongest = pixel;
            }
        return strongest;
    };
    // Neither row carries the mark, so both are painted as plain rows.
    list->List().SetItemState(1, 0, LVIS_SELECTED);
    platform::testing::RunUntilIdle();
    const COLORREF rise = strongestInk(0);
    EXPECT_GT(GetRValue(rise), 0x80);
    EXPECT_EQ(0, GetGValue(rise));
    EXPECT_EQ(0, GetBValue(rise));
    const COLORREF other = strongestInk(1);
    EXPECT_GT(GetGValue(other), 0x80);
    EXPECT_EQ(GetGValue(other), GetBValue(other));
    // The red part is 0x54 / 0xFC, that is 84 / 252 or one third: a green of 240 expects a red of
    // 80. The tolerance of 2 allows for rounding in the smoothing.
    EXPECT_NEAR(GetGValue(other) * 0x54 / 0xFC, GetRValue(other), 2);
}

TEST_F(WndAlarmListTest, TheExportWritesEveryRowAndAddsTxtOnlyWhenMissing) {
    CWndAlarmList* list = Open(kBottomMovesCommand);
    list->AddResult(Result("600000", "大幅放量", "10.000"));
    list->AddResult(Result("600001", "巨额买入:50 万", "9.000"));
    // The name is looked up rather than written out, so the expected line agrees with whatever the
    // demo market calls the instrument.
    const IndicateResultSend first = Result("600000", "", "");
    const std::string name = first.stock.GetName().GetString();
    struct Case {
        const char* chosen;
        const char* written;
    };
    // Both choices must end in the same file: the ending is added to the first and not doubled on
    // the second.
    for (const Case& c : {Case{"rows", "rows.txt"}, Case{"rows.txt", "rows.txt"}}) {
        CString written;
        ASSERT_TRUE(list->ExportRows(platform::testing::InProgramFolder(c.chosen).c_str(), &written));
        EXPECT_EQ(platform::testing::InProgramFolder(c.written), written.GetString());
        const std::string text = platform::testing::ReadTestFile(written.GetString());
        // Position 0 shows that the file starts with the first row, with no heading or byte order
        // mark before it.
        EXPECT_EQ(0u, text.find("600000\t" + name + "\t大幅放量\t10.000\r\n")) << text;
        EXPECT_NE(std::string::npos, text.find("\t巨额买入:50 万\t9.000\r\n"));
    }
    CString written;
    // The folder does not exist, so the file cannot be opened and ExportRows answers false.
    EXPECT_FALSE(list->ExportRows(platform::testing::InProgramFolder("no folder/rows").c_str(), &written));
    // From the menu: the save dialog, then the message naming the file.
    platform::testing::ModalAnswers answers;
    // Both answers are prepared before the command, which runs its two dialogs before it returns.
    answers.Choose(platform::ModalKind::SaveFile, {platform::testing::InProgramFolder("menu")});
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    list->RunMenuChoice(CWndAlarmList::kExportCommand);
    ASSERT_EQ(2u, answers.Requests().size());
    // Request 0 is the save dialog and request 1 the message, which names the file with the added
    // ending rather than the name chosen.
    EXPECT_EQ("成功导出到：" + platform::testing::InProgramFolder("menu.txt"), answers.Requests()[1].text);
    // Clearing must empty the kept records and the view alike, so both counts are checked.
    list->RunMenuChoice(CWndAlarmList::kClearCommand);
    EXPECT_EQ(0, list->RowCount());
    EXPECT_EQ(0, list->List().GetItemCount());
}

TEST_F(WndAlarmListTest, TheServersNoticesOfAnAnswerReachTheNoticeLists) {
    CWndAlarmList* list = Open(kBottomMovesCommand);
    // The answer is laid out by hand: the type at offset 0, the count at offset 16 and the entries
    // from offset 20.
    std::vector<BYTE> answer(20 + 2 * sizeof(ShortAlarmEntry), 0);
    const WORD type = kShortAlarmAnswer;
    const WORD count = 2;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + 16, &count, 2);
    ShortAlarmEntry entries[2]{};
    entries[0].code = MakeCode(0x1101, "600000");
    entries[0].flags = 0x10;
    // Prices are sent in thousandths, so 10200 appears as "10.200"; the flag bit selects the
    // condition text, 0x10 here and 0x1 in the second entry.
    entries[0].price = 10200;
    entries[1].code = MakeCode(0x1101, "600001");
    entries[1].flags = 0x1;
    entries[1].price = 8000;
    std::memcpy(answer.data() + 20, entries, sizeof entries);
    AddShortAlarmAnswer(answer.data(), static_cast<int>(answer.size()));
    ASSERT_EQ(2, list->RowCount());
    EXPECT_EQ("大单买入", Cell(list, 0, 1));
    EXPECT_EQ("10.200", Cell(list, 0, 2));
    EXPECT_EQ("大幅放量", Cell(list, 1, 1));
    // The count still says 2, but 30 bytes leave only 10 after the first 20, too few for one
    // entry, so no row is added.
    AddShortAlarmAnswer(answer.data(), 30);
    EXPECT_EQ(2, list->RowCount()) << "a cut answer carries no whole notice";
}

// A right click on a list that stands in a page: the list's own menu, or the page's layout items
// while the page is being designed.
TEST_F(WndAlarmListTest, ARightClickInADesignedPageShowsThePagesLayoutItems) {
    UseTestProgramFolder();
    const CString quillmere = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    CreateDirectoriesForFile(quillmere, TRUE);
    WriteIniInt("拆分许可", "不许可", 0, quillmere);
    auto* page = new CViewCutPage; // freed with its window
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900, nullptr));
    // Unlike in the other tests, the page is the parent, so the list can find an owner page to
    // take layout items from.
    auto list = std::make_unique<CWndAlarmList>(kBottomForecastCommand);
    ASSERT_TRUE(list->Create(page, kBottomForecastCommand));
    list->MoveWindow(0, 0, 300, 200);
    struct Case {
        const char* what;
        bool designing;
        const char* first;
        const char* absent;
    };
    for (const Case& c : {Case{"the list's own", false, "数据导出", "退出设计版面"},
                          Case{"the page's layout", true, "窗口操作", "数据导出"}}) {
        if (c.designing) {
            GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
            // The page counts as being designed here only after both the option bit and the page
            // state are set; the first case runs with neither.
            page->AddState(2, FALSE);
        }
        std::vector<std::string> items;
        platform::testing::ModalAnswers answers;
        const auto readItems = [&](HWND popup) {
            CMenu shown;
            // The pop-up's menu is only borrowed for reading; Detach below keeps the CMenu
            // destructor from destroying it.
            shown.Attach(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)));
            for (int i = 0; i < static_cast<int>(shown.GetMenuItemCount()); ++i)
                items.emplace_back(MenuItemText(&shown, i).GetString());
            shown.Detach();
        };
        // A second answer stands ready, so that a menu shown twice is counted rather than left open.
        answers.Act(platform::ModalKind::Menu, readItems);
        answers.Act(platform::ModalKind::Menu, readItems);
        // The click goes to the inner list view, not to the panel around it, so it also shows that
        // the right click finds its way to the panel's menu.
        platform::testing::Click(list->List().m_hWnd, POINT{20, 80}, WM_RBUTTONDOWN);
        platform::testing::RunUntilIdle();
        // Undone before the checks, so that a failing assertion does not leave design mode
        // switched on for later tests.
        GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
        page->RemoveState(2, FALSE);
        EXPECT_EQ(1u, answers.Requests().size()) << c.what << ": one click, one menu";
        // Must hold before items.front() is read.
        ASSERT_FALSE(items.empty()) << c.what;
        EXPECT_EQ(c.first, items.front()) << c.what;
        EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), c.absent)) << c.what;
    }
    // The list is a child of the page, so its object is released while the page's window still
    // exists.
    list.reset();
    page->DestroyWindow();
    // The layout-design menu is kept for the process with its pop-ups; it goes back to rest here.
    platform::BringStatesToRest();
}

} // namespace
