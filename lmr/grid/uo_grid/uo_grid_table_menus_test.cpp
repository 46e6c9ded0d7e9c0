/*
 * Checks which menu a table opens for a right click, the keyboard's menu key or a direct call, and
 * what the picked item then changes. The fixture fills the frame hooks, so a popup the table wants
 * tracked is written down as text and answered at once with the command in choice, while a menu
 * meant for the page ends in the page's counter. A test builds its windows with ShowList, acts on
 * the table and compares these records. The column set tests add a settings file with two sets,
 * and command runners play the part of the settings dialogs.
 */
#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu.h"

#include <string>

namespace {

using platform::testing::RunUntilIdle;

// The page the table lies in; notes the menus it is asked to show, and where.
class MenuNotingPage : public CViewCutPage {
public:
    // Nothing resets the count within a test, so a second menu request shows as 2.
    int contextMenus = 0;
    POINT shownAt{};

    // Does not call the base class, so no real menu opens and waits for a choice.
    int ShowChartMenu(int x, int y, int) override {
        ++contextMenus;
        shownAt = {x, y};
        return 1;
    }
};

// What a tracked menu offered: "id text" per item, "-" for a separator, "*" after a marked one.
std::vector<std::string> MenuItems(CMenu* menu) {
    std::vector<std::string> items;
    // Walks by position, because separators have no id of their own to ask for.
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        const UINT id = menu->GetMenuItemID(i);
        if (id == 0) {
            items.emplace_back("-");
            continue;
        }
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        // The text is read by position but the mark by command id, so the two belong together only
        // while no id occurs twice in a menu. A marked item 27538 becomes "27538 无表格线*".
        items.push_back(std::to_string(id) + " " + std::string(text) +
                        ((menu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0 ? "*" : ""));
    }
    return items;
}

// Holds the frame, the optional page and the records the menu hook writes. The records grow with
// each tracked menu, so a test that opens several has to clear what it compares again.
class TableMenusTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // A frame window deletes itself when it goes.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        // The table's windows hang under window and not under this frame, so the hook is what ties
        // the two together.
        services.Fill(GetGridFrameHooks().childFrameOf,
                      [this](const CWnd*) { return static_cast<CWnd*>(frame); });
        services.Fill(GetGridFrameHooks().trackSkinnedPopupMenu,
                      [this](CWnd* target, CMenu* menu, int, int, UINT, int) {
                          // Taken down before the choice is sent, so the record shows the menu as
                          // it was offered and not what the command made of it.
                          tracked.push_back(MenuItems(menu));
                          for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
                              if ((menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0)
                                  greyed.push_back(menu->GetMenuItemID(i));
                          trackedOver = target;
                          // Zero stands for a menu closed without a choice. Any other value is
                          // sent, not posted, so its command has run by the time the hook returns.
                          if (choice != 0)
                              target->SendMessage(WM_COMMAND, choice, 0);
                          return TRUE;
                      });
    }
    void TearDown() override {
        // The frame goes last, so that a childFrameOf call during the base class's tear-down still
        // gets a live window.
        GridTableTest::TearDown();
        frame->DestroyWindow();
    }
    // 名称, 代码, 现价 over rows of the instruments, in a page unless told otherwise.
    void ShowList(bool inPage, int rows) {
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(
            window.CreateEx(0, nullptr, "tables", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
        CWnd* parent = &window;
        if (inPage) {
            page = new MenuNotingPage;
            ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &window,
                                     200, nullptr));
            parent = page;
        }
        MakeColumns({10047, 10058, 10049});
        ShowTableIn(parent);
        // With rows at 0 the table has its header but no instrument, the case of the empty table's
        // menu.
        ListStocks(rows);
        RunUntilIdle();
    }
    void RightClick(POINT at) {
        // Takes a point in the table's client coordinates and converts it, since the injected
        // mouse works in screen coordinates.
        POINT screen = at;
        Table()->ClientToScreen(&screen);
        platform::InjectMouse(WM_RBUTTONDOWN, screen);
        platform::InjectMouse(WM_RBUTTONUP, screen);
        RunUntilIdle();
    }
    POINT InRow(int row) {
        // Uses the middle of the cell in column 1, well away from its borders. Row 0 is the
        // header, so row 1 is the first instrument.
        RECT rect{};
        EXPECT_TRUE(Table()->GetCellRect(row, 1, &rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    CFrameWnd* frame = nullptr;
    MenuNotingPage* page = nullptr;
    std::vector<std::vector<std::string>> tracked;
    // Ids of disabled items in menu order, which is the order the expected lists must follow.
    std::vector<UINT> greyed;
    CWnd* trackedOver = nullptr;
    UINT choice = 0;
    // Declared last and therefore destroyed first, before the records that the hooks' lambdas
    // write to.
    ServiceSet services;
};

TEST_F(TableMenusTest, ARightClickInAPageShowsThePagesMenuAndMakesThePageActive) {
    ShowList(true, 4);
    // The point is in the table's coordinates but is compared with the page's, which works only
    // while both windows have the same client origin.
    const POINT row = InRow(2);
    RightClick(row);
    EXPECT_EQ(1, page->contextMenus);
    EXPECT_EQ(row.x, page->shownAt.x) << "at the pointer, in the page's own coordinates";
    EXPECT_EQ(row.y, page->shownAt.y);
    EXPECT_EQ(static_cast<CView*>(page), frame->GetActiveView());
    // The page's menu goes through ShowChartMenu and must not also reach the popup hook.
    EXPECT_TRUE(tracked.empty());
    // The keyboard's menu key reaches the same menu.
    Table()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    // One from the click above and one from the message; (-1, -1) is how Windows marks a context
    // menu asked for by key.
    EXPECT_EQ(2, page->contextMenus);
}

TEST_F(TableMenusTest, AnEmptyTableInAPageOffersOnlyTheWayBack) {
    ShowList(true, 0);
    // There is no row to aim at, so the click goes to a fixed point near the table's top.
    RightClick({20, 5});
    EXPECT_EQ(0, page->contextMenus);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"30009 返回（&B）"}}), tracked);
    EXPECT_EQ(static_cast<CWnd*>(frame), trackedOver) << "the frame takes the command";
}

TEST_F(TableMenusTest, WithoutAPageATableShowsNoMenu) {
    ShowList(false, 4);
    RightClick(InRow(1));
    // Both ways to a menu are tried before the single check, so neither may track a popup.
    Table()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_TRUE(tracked.empty());
}

class ColumnSetMenuTest : public TableMenusTest {
protected:
    void SetUp() override {
        TableMenusTest::SetUp();
        // A section is a column set and its entries are column ids in display order. The sets
        // appear in the menu in the order of the sections, which gives 五列 the id 27548 and 两列 the
        // id 27549.
        platform::testing::WriteTestFile("Setting\\TableColGroup.cfg",
                                         "[五列]\r\na=10047\r\nb=10058\r\nc=10049\r\nd=10050\r\ne=10048\r\n"
                                         "[两列]\r\na=10047\r\nb=10049\r\n");
    }
    StandInApp app;
};

TEST_F(ColumnSetMenuTest, AQuoteReportOffersItsSetsWithTheShownOneMarkedAndAChoiceLoadsIt) {
    ShowList(false, 4);
    Table()->ShowColumnSetMenu();
    EXPECT_TRUE(tracked.empty()) << "only a quote report offers column sets";

    // ShowList runs a second time here, so the old windows are destroyed before the table object
    // behind them is replaced.
    window.DestroyWindow();
    shown = nullptr;
    table = std::make_unique<CGridTableReport>();
    ShowList(false, 4);
    Table()->SetColumnSetName("两列");
    // Picks the set that is not shown, so that a changed set name afterwards proves the choice was
    // carried out.
    choice = 27548;
    Table()->ShowColumnSetMenu();
    ASSERT_EQ(1u, tracked.size());
    // The mark is still on 两列 because the record precedes the command. A set of five columns is
    // labelled with its first three and dots, a set of two with both names.
    EXPECT_EQ((std::vector<std::string>{"27542 设置显示字段", "27543 设置本列属性...", "-", "27533 升序排列",
                                        "27534 降序排列", "-", "27539 左对齐", "27541 居中", "27540 右对齐", "-",
                                        "27535 横向表格线", "27536 纵向表格线", "27537 纵横表格线", "27538 无表格线*",
                                        "-", "27548 五列:名称,代码,现价...", "27549 两列:名称,现价*"}),
              tracked[0]);
    EXPECT_EQ(CString("五列"), Table()->GetColumnSetName());
    // The column's own items ask for a clicked header.
    const std::vector<UINT> columnItems{kSortColumnDownCommand, kSortColumnUpCommand, kAlignLeftCommand,
                                        kAlignCentreCommand, kAlignRightCommand};
    // Both dialog items come first in the menu, so they lead the expected list too.
    std::vector<UINT> expected{kTableSettingsCommand, kColumnCaptionsCommand};
    expected.insert(expected.end(), columnItems.begin(), columnItems.end());
    EXPECT_EQ(greyed, expected) << "nothing opens the settings dialogs";
    const CommandRunnerHandle settings = RegisterCommandRunner(
        kTableSettingsCommand, [](const CommandContext&) { return CommandResult::Taken; });
    std::vector<UINT> edited;
    const CommandRunnerHandle captions =
        RegisterCommandRunner(kColumnCaptionsCommand, [&](const CommandContext& context) {
            // Notes a column only if the command names this table as its control, so a wrong
            // source would leave the list empty.
            auto* clicked = Table() == CWnd::FromHandlePermanent(context.source.control)
                                ? Table()->GetLastClickedColumn()
                                : nullptr;
            if (clicked != nullptr)
                edited.push_back(clicked->GetColumnId());
            return CommandResult::Cancelled;
        });
    greyed.clear();
    choice = 0;
    Table()->ShowColumnSetMenu();
    // The settings item now has a runner and drops out of the list, while the captions item has
    // one too but still needs a clicked header.
    expected = {kColumnCaptionsCommand};
    expected.insert(expected.end(), columnItems.begin(), columnItems.end());
    EXPECT_EQ(greyed, expected) << "no header was clicked";

    // The menu opened over the price header edits that column.
    Table()->SetLastHeaderColumn(Table()->FindColumnIndex(10049));
    greyed.clear();
    choice = kColumnCaptionsCommand;
    Table()->ShowColumnSetMenu();
    RunUntilIdle();
    EXPECT_TRUE(greyed.empty()) << "with their runners both settings items are enabled";
    EXPECT_EQ(edited, std::vector<UINT>{10049});
}

TEST_F(ColumnSetMenuTest, TheSettingsDialogReloadsTheSetOnlyAfterOk) {
    ShowList(false, 4);
    Table()->SetColumnSetName("两列");
    int asked = 0;
    // One answer for each command sent below; a third command would read past the end.
    const std::vector<CommandResult> answers = {CommandResult::Cancelled, CommandResult::Taken};
    const CommandRunnerHandle settings =
        RegisterCommandRunner(kTableSettingsCommand, [&](const CommandContext& context) {
            EXPECT_EQ(Table()->m_hWnd, context.source.control) << "the table is the command's control";
            EXPECT_EQ(CommandSource::Kind::Control, context.source.kind);
            // The dialog rewrites the set the table shows.
            platform::testing::WriteTestFile("Setting\\TableColGroup.cfg",
                                             "[两列]\r\na=10058\r\nb=10047\r\n");
            // The set was rewritten on the cancelled call as well, so unchanged columns show that
            // the table did not read it again.
            return answers[asked++];
        });
    const int before = Table()->GetColumnIndexById(10049);
    ASSERT_GE(before, 0);
    Table()->SendMessage(WM_COMMAND, kTableSettingsCommand, 0);
    EXPECT_EQ(before, Table()->GetColumnIndexById(10049)) << "cancelled: the columns stay";
    Table()->SendMessage(WM_COMMAND, kTableSettingsCommand, 0);
    EXPECT_EQ(2, asked);
    // The rewritten set holds 10058 and 10047 only, so the price column has to be gone.
    EXPECT_EQ(-1, Table()->FindColumnIndex(10049)) << "after OK the set is shown as the dialog left it";
}

TEST_F(TableMenusTest, CaptionEditsReachTheHeadersAfterOkFromTheClickedColumn) {
    ShowList(false, 4);
    const int name = Table()->FindColumnIndex(10047);
    const int price = Table()->FindColumnIndex(10049);
    std::vector<std::string> opened;
    CommandResult answer = CommandResult::Cancelled;
    // The dialog opens on the group and caption of the column clicked last.
    const CommandRunnerHandle captions =
        RegisterCommandRunner(kColumnCaptionsCommand, [&](const CommandContext& context) {
            auto* table = dynamic_cast<CUOGridTable*>(CWnd::FromHandlePermanent(context.source.control));
            const hxTableColume* clicked = table != nullptr ? table->GetLastClickedColumn() : nullptr;
            // Without a clicked header the runner declines before it edits the dictionary or notes
            // an opening.
            if (clicked == nullptr)
                return CommandResult::NotMine;
            opened.push_back(std::string(GetColGroupName(clicked->GetColumnId())) + "/" +
                             std::string(clicked->text));
            // The dictionary is changed even when the answer is Cancelled, so the header staying
            // at 现价 proves that only Taken copies the entries to the columns.
            GetColProperty(10049)->caption = "最新";
            GetColProperty(10049)->width = 12;
            GetColProperty(10049)->colorId = 9;
            return answer;
        });
    Table()->SendMessage(WM_COMMAND, kColumnCaptionsCommand, 0);
    EXPECT_TRUE(opened.empty()) << "no header clicked yet";

    Table()->SetLastHeaderColumn(price);
    Table()->SendMessage(WM_COMMAND, kColumnCaptionsCommand, 0);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("股票行情字段/现价", opened[0]);
    // Read again after the second command, so the edits have to arrive in this same column object.
    auto* column = static_cast<hxTableColume*>(Table()->GetColumn(price));
    EXPECT_EQ(CString("现价"), column->text) << "cancelled";

    answer = CommandResult::Taken;
    // A dictionary width counts characters: the column is as wide as that many zeros. The price
    // column's 12 is written out below as twelve zeros.
    const CString nameChars('0', GetColProperty(10047)->width);
    Table()->SendMessage(WM_COMMAND, kColumnCaptionsCommand, 0);
    EXPECT_EQ(CString("最新"), column->text);
    EXPECT_EQ(Table()->GetTextExtent(0, price, "000000000000", nullptr).cx, Table()->GetColumnWidth(price));
    EXPECT_EQ(SettingsColour(9), column->GetForeground());
    // Every column takes its width from the dictionary.
    EXPECT_EQ(Table()->GetTextExtent(0, name, nameChars, nullptr).cx, Table()->GetColumnWidth(name));
}

} // namespace
