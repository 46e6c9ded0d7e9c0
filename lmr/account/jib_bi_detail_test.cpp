#include "lmr/account/jib_bi_detail.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/controls/gfx_customize_column_dlg.h"
#include "common/messages/coin_ledger_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;
using platform::testing::WindowCaption;

using namespace coin_ledger_testing;

class JibBiDetailTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, "主窗口", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    }
    void TearDown() override {
        if (CJibBiDetail* open = OpenCoinLedger())
            open->DestroyWindow();
        frame.DestroyWindow();
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    void Show(const std::vector<BYTE>& record) {
        ShowCoinLedgerRecord(&frame, record.data(), record.size());
        RunUntilIdle();
    }
    static std::vector<std::string> Row(CJibBiDetail* ledger, int item) {
        std::vector<std::string> texts;
        for (int id = CJibBiDetail::kItemName; id <= CJibBiDetail::kMac; ++id)
            texts.emplace_back(ledger->List().GetCellText(item, id).GetString());
        return texts;
    }
    CWnd frame;
};

TEST_F(JibBiDetailTest, TwoLedgersFillOneTitledWindowInOrder) {
    Show(LedgerRecord("8001", {kMonthly}));
    CJibBiDetail* ledger = OpenCoinLedger();
    ASSERT_NE(ledger, nullptr);
    Show(LedgerRecord("8001", {kLevel2}));
    EXPECT_EQ(OpenCoinLedger(), ledger) << "one window for the process";
    EXPECT_TRUE(ledger->IsWindowVisible());
    EXPECT_EQ(WindowCaption(ledger->m_hWnd), "账号 \"8001\" 金币消费明细");
    ASSERT_EQ(ledger->List().GetItemCount(), 2);
    EXPECT_EQ(Row(ledger, 0),
              (std::vector<std::string>{"包月资讯", "30", "31", "一个月的资讯服务", "20250304", "93005",
                                        "127.0.0.1", "00-16-3E-01-02-03"}));
    EXPECT_EQ(Row(ledger, 1), (std::vector<std::string>{"深度行情", "-120", "0", "退订", "20250305", "140000",
                                                        "127.0.0.2", ""}));
}

TEST_F(JibBiDetailTest, TheListHasTheLedgersEightColumnsAfterItsHiddenOne) {
    Show(LedgerRecord("8001", {}));
    CGfxListCtrl& list = OpenCoinLedger()->List();
    const char* captions[] = {"", "项目名称", "金币数", "有效天数", "描述", "日期", "时间", "ip", "mac地址"};
    const int widths[] = {0, 120, 120, 120, 140, 120, 120, 120, 120};
    ASSERT_EQ(list.GetColumnCount(), 9);
    for (int i = 0; i < 9; ++i) {
        char caption[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = caption;
        column.cchTextMax = sizeof caption;
        ASSERT_TRUE(list.GetColumn(i, &column));
        EXPECT_STREQ(caption, captions[i]);
        EXPECT_EQ(column.cx, widths[i]) << i;
        if (i > 0) {
            EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, i >= 5 ? LVCFMT_RIGHT : LVCFMT_LEFT) << i;
            EXPECT_TRUE(list.Header().m_ascending.Has(i)) << "sortable, first click descending: " << i;
        }
    }
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_GRIDLINES);
}

TEST_F(JibBiDetailTest, ANameFillingItsFieldShowsItsOwnBytesOnly) {
    LedgerEntry full = kMonthly;
    full.item = std::string(64, 'N');
    Show(LedgerRecord("8001", {full}));
    EXPECT_EQ(Row(OpenCoinLedger(), 0)[0], full.item);
    EXPECT_EQ(Row(OpenCoinLedger(), 0)[3], kMonthly.description);
}

TEST_F(JibBiDetailTest, AnEmptyLedgerOpensTheTitledWindowWithNoRows) {
    Show(LedgerRecord("演示用户", {}));
    CJibBiDetail* ledger = OpenCoinLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(WindowCaption(ledger->m_hWnd), "账号 \"演示用户\" 金币消费明细");
    EXPECT_EQ(ledger->List().GetItemCount(), 0);
}

TEST_F(JibBiDetailTest, EnterKeepsTheWindowEscapeClosesItAndTheNextLedgerStartsEmpty) {
    Show(LedgerRecord("8001", {kMonthly}));
    CJibBiDetail* ledger = OpenCoinLedger();
    ledger->SetForegroundWindow();
    ledger->List().SetFocus();
    // Keys go through the windows' own key handling, as in the program's loop.
    platform::testing::TapKey(VK_RETURN);
    platform::testing::PumpAsTheProgram();
    ASSERT_EQ(OpenCoinLedger(), ledger);
    EXPECT_TRUE(ledger->IsWindowVisible());
    platform::testing::TapKey(VK_ESCAPE);
    platform::testing::PumpAsTheProgram();
    EXPECT_EQ(OpenCoinLedger(), nullptr);
    Show(LedgerRecord("8001", {kLevel2}));
    ASSERT_NE(OpenCoinLedger(), nullptr);
    EXPECT_EQ(OpenCoinLedger()->List().GetItemCount(), 1);
}

TEST_F(JibBiDetailTest, TheHeaderMenuSortsAndTheChosenColumnsComeBackInTheNextWindow) {
    Show(LedgerRecord("8001", {kMonthly, kLevel2}));
    CGfxListCtrl& list = OpenCoinLedger()->List();
    CRect item;
    list.Header().GetItemRect(2, &item);
    CPoint at = item.CenterPoint();
    list.Header().ClientToScreen(&at);
    // The menu's own loop waits for the keys: "升序" is its first entry.
    platform::InjectMouse(WM_MOUSEMOVE, at);
    platform::InjectMouse(WM_RBUTTONDOWN, at);
    platform::InjectMouse(WM_RBUTTONUP, at);
    for (UINT key : {VK_DOWN, VK_RETURN})
        platform::testing::TapKey(key);
    RunUntilIdle();
    EXPECT_EQ(list.GetCellText(0, CJibBiDetail::kCoins), "-120");
    EXPECT_EQ(list.GetCellText(1, CJibBiDetail::kCoins), "30");

    // "显示列/字段" without the description, confirmed: saved under the ledger's list name.
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) {
            HWND shown = GetDlgItem(dialog, CGfxCustomizeColumnDlg::kShownList);
            SendMessage(shown, LB_SETSEL, FALSE, -1);
            SendMessage(shown, LB_SETSEL, TRUE, CJibBiDetail::kDescription - 1);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CGfxCustomizeColumnDlg::kShownList, LBN_SELCHANGE), 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CGfxCustomizeColumnDlg::kRemoveButton, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, CGfxCustomizeColumnDlg::kRemoveButton)));
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        },
        IDCANCEL, CGfxCustomizeColumnDlg::kTemplate);
    list.SendMessage(WM_COMMAND, kGfxChooseColumnsCommand);
    RunUntilIdle();
    EXPECT_EQ(list.GetColumnCount(), 8);
    EXPECT_STREQ(ReadIniText("GfxLists\\金币消费明细", "NumDef", "", list.GetColumnManager()->FilePath()),
                 "8");

    OpenCoinLedger()->DestroyWindow();
    Show(LedgerRecord("8001", {kMonthly}));
    CGfxListCtrl& again = OpenCoinLedger()->List();
    std::vector<int> ids;
    for (int i = 0; i < again.GetColumnCount(); ++i)
        ids.push_back(again.GetColumnId(i));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(again.GetCellText(0, CJibBiDetail::kItemName), "包月资讯");
}

TEST_F(JibBiDetailTest, CenteringKeepsTheSizeAndCentresOnTheWorkArea) {
    Show(LedgerRecord("8001", {}));
    CJibBiDetail* ledger = OpenCoinLedger();
    ledger->SetWindowPos(nullptr, 5, 5, 300, 200, SWP_NOZORDER);
    CenterDialogOnScreen(ledger);
    CRect frameRect;
    ledger->GetWindowRect(&frameRect);
    EXPECT_EQ(frameRect.Size(), CSize(300, 200));
    EXPECT_EQ(frameRect.left, GetSystemMetrics(SM_CXFULLSCREEN) / 2 - 150);
    EXPECT_EQ(frameRect.top, GetSystemMetrics(SM_CYFULLSCREEN) / 2 - 100);
    CenterDialogOnScreen(nullptr);
}

} // namespace
