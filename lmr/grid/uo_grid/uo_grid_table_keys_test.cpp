/*
 * Presses injected keys on a real table window and checks where each key ends up: at the parent,
 * at the page frame or in the table's own handling. The fixture registers a noting window as the
 * active child frame, so forwarded characters and commands can be read back in order. Tests about
 * the parent's first say build their own host, parent and table instead of calling ShowList. Timer
 * behaviour runs on a fake clock, and the tests of deleting and moving rows compare the listed
 * codes with the block file on disk.
 */
#include "lmr/grid/block_file_test_support.h"
#include "lmr/grid/def_right_base.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/keeping_windows_test_support.h"

#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_tab_ctrl.h"
#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"

#include <string>

namespace {

using platform::testing::AdvanceClock;

// A window that notes what reaches it.
class NotingWindow : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> heard;
    LPARAM lastCharFlags = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Other messages pass unrecorded, so a test can compare the exact number of entries
        // without counting window housekeeping.
        if (message == WM_CHAR || message == WM_COMMAND) {
            heard.emplace_back(message, wParam);
            if (message == WM_CHAR)
                lastCharFlags = lParam;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A table that notes the double clicks that reach it (Enter and F5 arrive so).
using ClickNotingTable = WParamKeepingWindow<CUOGridTable, WM_LBUTTONDBLCLK>;

// A tab control holding a table; it answers the table's keys as told.
class AnsweringTabs : public CZovTabCtrl {
public:
    std::function<LRESULT(MSG*)> answer;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The lParam points at the MSG inside the table's OnKeyDown, so an answer can rewrite the
        // key in place. With no answer set the message takes the tab control's normal path.
        if (message == messages::ParentMessage() && answer)
            return answer(reinterpret_cast<MSG*>(lParam));
        return CZovTabCtrl::WindowProc(message, wParam, lParam);
    }
};

// A right-hand panel holding a table; it takes the keys it is told.
class AnsweringPanel : public CDefRightBase {
public:
    // Overriding this handler instead of WindowProc means the test also relies on CDefRightBase
    // routing the registered parent message here.
    LRESULT OnParentMessage(WPARAM, LPARAM lParam) override {
        return reinterpret_cast<const MSG*>(lParam)->wParam == taken ? 1 : 0;
    }
    WPARAM taken = 0;
};

class TableKeysTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        // The frame's window is created first, because the table sends its forwarded messages to
        // whatever window this hook returns.
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&frame); });
    }
    void TearDown() override {
        // Requests waiting to be batched name this test's instruments: send them while they live.
        AdvanceClock(clock, 1000);
        frame.DestroyWindow();
        GridTableTest::TearDown();
    }
    // 名称, 代码, 现价 over the four instruments, focused on the first data row.
    void ShowList(int kind = 0x300, const char* block = "") {
        StockLinkParam param{};
        param.flags = kind;
        param.SetName(block);
        table->SetTableParam(&param);
        MakeColumns({10047, 10058, 10049});
        ShowTable(500, 300);
        ListStocks();
        Table()->SetFocusCell(1, Table()->GetFixedColumnCount());
        // Injected keys go to the window with the focus, so without this the table would hear none
        // of them.
        Table()->SetFocus();
    }

    platform::testing::FakeClock clock;
    NotingWindow frame;
    ServiceSet services;
};

TEST_F(TableKeysTest, TypedCharactersAndFunctionKeysGoToTheActivePageFrame) {
    ShowList();
    platform::testing::PressKey('6');
    platform::testing::PressKey(VK_F12);
    // Alt is held around F10, which makes it arrive as WM_SYSKEYDOWN, the message OnTableInput
    // handles.
    platform::InjectKey(VK_MENU, true);
    platform::testing::PressKey(VK_F10);
    platform::InjectKey(VK_MENU, false);
    platform::testing::RunUntilIdle();
    // Exactly three entries also shows that pressing and releasing Alt forwards nothing of its
    // own.
    ASSERT_EQ(3u, frame.heard.size());
    EXPECT_EQ(std::make_pair(UINT(WM_CHAR), WPARAM('6')), frame.heard[0]);
    EXPECT_EQ(static_cast<LPARAM>(0xFFFF0000u), frame.lastCharFlags) << "marked as handed on by a table";
    // The command ids are written as numbers, so a changed value of kTradeCommand or
    // kCompanyInfoCommand fails here.
    EXPECT_EQ(std::make_pair(UINT(WM_COMMAND), WPARAM(28912)), frame.heard[1]);
    EXPECT_EQ(std::make_pair(UINT(WM_COMMAND), WPARAM(30014)), frame.heard[2]);
}

TEST_F(TableKeysTest, EnterAndF5OpenAsADoubleClickUnlessTheParentTakesTheKey) {
    AnsweringTabs tabs;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &window, 1));
    auto* noting = new ClickNotingTable; // owned by its window
    MakeColumns(*noting, {10047, 10058, 10049});
    ASSERT_NE(0, noting->Create(RECT{0, 0, 500, 300}, &tabs, 100));
    noting->SetFocus();
    // Enter gets 1, so OnKeyDown returns before it can send a double click. F5 gets 0 and goes on.
    tabs.answer = [](MSG* key) { return key->wParam == VK_RETURN ? LRESULT(1) : LRESULT(0); };
    platform::testing::PressKey(VK_RETURN);
    EXPECT_TRUE(noting->kept.empty()) << "the tab control took Enter";
    platform::testing::PressKey(VK_F5);
    EXPECT_EQ((std::vector<WPARAM>{VK_RETURN}), noting->kept);
    // The parent may change the key: a minus becomes what the parent makes of it.
    tabs.answer = [](MSG* key) {
        if (key->wParam == VK_F2)
            key->wParam = VK_SUBTRACT;
        // Zero is needed as well as the changed key: a nonzero answer would end the handling and
        // the new key would never be used.
        return LRESULT(0);
    };
    platform::testing::PressKey(VK_F2);
    // F2 came back as VK_SUBTRACT, which took the mode from -1 to 3.
    EXPECT_EQ(3, noting->GetAutoPageTurn());
    noting->DestroyWindow(); // the grid frees itself with its window
}

TEST_F(TableKeysTest, ARightHandPanelAnswersTheTablesKeysFirst) {
    ASSERT_TRUE(window.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    auto* panel = new AnsweringPanel; // owned by the test until its window goes
    ASSERT_TRUE(panel->Create(&window, 7));
    panel->MoveWindow(0, 0, 500, 300, FALSE);
    auto* noting = new ClickNotingTable; // owned by its window
    MakeColumns(*noting, {10047, 10058, 10049});
    ASSERT_NE(0, noting->Create(RECT{0, 0, 500, 300}, panel, 100));
    noting->SetFocus();
    // Set only now; the initial 0 matches none of the keys pressed in these tests.
    panel->taken = VK_RETURN;
    platform::testing::PressKey(VK_RETURN);
    EXPECT_TRUE(noting->kept.empty()) << "the panel took Enter";
    platform::testing::PressKey(VK_F5);
    EXPECT_EQ((std::vector<WPARAM>{VK_RETURN}), noting->kept);
    // Destroying the panel's window also destroys its child table, which frees itself; the panel
    // object remains and is deleted by hand.
    panel->DestroyWindow();
    delete panel;
}

TEST_F(TableKeysTest, TheMinusKeysSwitchPageTurningOnAndOffAndAHiddenTableStopsIt) {
    ShowList();
    EXPECT_EQ(-1, Table()->GetAutoPageTurn());
    platform::testing::PressKey(VK_SUBTRACT);
    EXPECT_EQ(3, Table()->GetAutoPageTurn());
    platform::testing::PressKey(VK_OEM_MINUS);
    EXPECT_EQ(-1, Table()->GetAutoPageTurn());
    // Mode 1 runs on the fixed period of 3000 ms, so the clock step below reaches one tick
    // whatever the settings say. That tick finds the table hidden and resets the mode to -1.
    Table()->SetAutoPageTurn(1);
    Table()->ShowWindow(SW_HIDE);
    AdvanceClock(clock, 3000);
    EXPECT_EQ(-1, Table()->GetAutoPageTurn());
}

TEST_F(TableKeysTest, PagesTurnByTheSettingsPeriodAndAnUnsetPeriodBecomesOneSecond) {
    ZovSettingProperty* option = GetPublicData()->FindSettingProperty(26165);
    ASSERT_NE(nullptr, option);
    option->m_value = "5";
    EXPECT_EQ(5000u, AutoPageTurnPeriodMs());
    option->m_value = "0";
    EXPECT_EQ(1000u, AutoPageTurnPeriodMs());
    // Reading the period has a side effect here: a stored "0" is replaced by "1" in the setting
    // itself.
    EXPECT_EQ(CString("1"), option->m_value);
}

TEST_F(TableKeysTest, APeriodThatIsNoNumberOfSecondsUpToAnHourTurnsEverySecond) {
    ZovSettingProperty* option = GetPublicData()->FindSettingProperty(26165);
    ASSERT_NE(nullptr, option);
    // Values from 1 to 3600 count as seconds, fractions and surrounding blanks included: "2.5"
    // gives 2500. Anything else falls back to 1000, such as "0.5" below the range, "3601" above it
    // or "5abc" with trailing text. "0" is left out because its text would not survive the check
    // below.
    const std::pair<const char*, UINT> cases[] = {
        {"3600", 3600000u}, {"1", 1000u},   {"2.5", 2500u},  {" 7 ", 7000u}, {"abc", 1000u}, {"5abc", 1000u},
        {"-5", 1000u},      {"0.5", 1000u}, {"3601", 1000u}, {"1e9", 1000u}, {"", 1000u},
    };
    for (const auto& [text, period] : cases) {
        option->m_value = text;
        EXPECT_EQ(period, AutoPageTurnPeriodMs()) << "\"" << text << "\"";
        EXPECT_EQ(CString(text), option->m_value) << "only a zero is rewritten";
    }
}

TEST_F(TableKeysTest, DeleteEditsOnlyTheOwnSelection) {
    ASSERT_TRUE(WriteBlockFile("自选商品", {stocks[0].code, stocks[1].code, stocks[2].code, stocks[3].code}));
    int miniRefreshes = 0;
    const ServiceHandle refreshMiniQuoteWindow =
        GetGridFrameHooks().refreshMiniQuoteWindow.Fill([&] { ++miniRefreshes; });
    ShowList();
    // The list does not yet bear the name OnKeyDown compares with, so the key changes nothing.
    platform::testing::PressKey(VK_DELETE);
    EXPECT_EQ(4u, ListedCodes(*Table()).size()) << "a list that is not the own selection";
    Table()->SetListName("自选");
    // Row 2 holds the second stock, 600001, the one missing from the expected codes.
    Table()->SetFocusCell(2, Table()->GetFixedColumnCount());
    platform::testing::PressKey(VK_DELETE);
    EXPECT_EQ((std::vector<std::string>{"600000", "600002", "600003"}), ListedCodes(*Table()));
    EXPECT_EQ(3u, LoadBlockFile("自选商品").entries.size());
    // One refresh for two presses: the first press never entered the branch that removes and
    // refreshes.
    EXPECT_EQ(1, miniRefreshes);
}

TEST_F(TableKeysTest, F6ShowsTheOwnSelectionUnlessTheProgramStartsThere) {
    int shown = 0;
    const ServiceHandle showOwnSelectionPage =
        GetGridFrameHooks().showOwnSelectionPage.Fill([&] { ++shown; });
    ShowList();
    platform::testing::PressKey(VK_F6);
    EXPECT_EQ(1, shown);
    // The start page choice is read at each press of F6, so writing it now affects the next press
    // and the count stays at 1.
    WritePrivateProfileString("启动首页", "定制页面", "自选",
                              GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
    platform::testing::PressKey(VK_F6);
    EXPECT_EQ(1, shown);
}

TEST_F(TableKeysTest, MovingARowReordersTheListAndTheNamedBlock) {
    ASSERT_TRUE(WriteBlockFile("我的", {stocks[0].code, stocks[1].code, stocks[2].code, stocks[3].code}));
    // This kind together with a block name makes MoveRow rewrite the block's file as well as the
    // list.
    ShowList(0x200, "我的");
    // Moving a row onto itself and moving to row 9 of a list of four are both refused before the
    // list is touched.
    EXPECT_EQ(0, Table()->MoveRow(2, 2));
    EXPECT_EQ(0, Table()->MoveRow(1, 9));
    // Row 3 is taken out and put in at row 1, so 600002 comes first and the other three keep their
    // order.
    EXPECT_EQ(1, Table()->MoveRow(3, 1));
    const std::vector<std::string> moved{"600002", "600000", "600001", "600003"};
    EXPECT_EQ(moved, ListedCodes(*Table()));
    EXPECT_EQ(moved, BlockFileCodes("我的"));
    EXPECT_EQ(&stocks[2], Table()->GetStockByRow(1)) << "the rows show the new order";
}

} // namespace
