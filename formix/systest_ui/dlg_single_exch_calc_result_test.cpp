/*
 * Runs small in-memory tests through the driver and looks at the result window as a user would, by
 * clicking tabs and rows. RunInstruments does the whole preparation: instruments, run, window,
 * result 0. The tests then compare visibility, rectangles, captions and texts. The window writes
 * to the fixture's pointer when it is destroyed, and TearDown relies on that.
 */
#include "formix/systest_ui/dlg_single_exch_calc_result.h"

#include "common/config/config_test_support.h"
#include "formix/systest/exch_test_support.h"
#include "formix/systest_ui/systest_ui_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <filesystem>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::WindowCaption;
using systest_testing::MemoryExchHost;
using systest_testing::MemoryInstrument;

// The fixture's window member doubles as the owner slot given to the dialog, so it turns null once
// the window has gone.
class ResultWindowTest : public systest_testing::ExchDriverTest {
protected:
    void SetUp() override {
        ExchDriverTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        // The window goes before the base teardown because it holds a bare pointer to the driver's
        // calculation. DestroyWindow also deletes the object, so there is no delete here.
        if (window)
            window->DestroyWindow();
        EXPECT_EQ(window, nullptr) << "the window cleared its owner's pointer";
        ExchDriverTest::TearDown();
    }
    // Instruments buying at bar 1, closing three bars later; the second trades twice.
    void RunInstruments(int count) {
        // At most three instruments, the number of codes below. ASSERT inside a helper leaves only
        // the helper, not the test that called it.
        for (int i = 0; i < count; ++i) {
            const char* codes[] = {"600000", "000002", "600036"};
            // Twenty bars at one constant price, 1000, 1010 or 1020, so that only the signals
            // cause trades.
            MemoryInstrument& one =
                host.Add(i == 1 ? 0x1201 : 0x1101, codes[i], std::vector<LONG>(20, 1000 + 10 * i));
            MemoryExchHost::SignalAt(one, i == 1 ? std::initializer_list<int>{1, 8}
                                                 : std::initializer_list<int>{1});
        }
        Run();
        ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
        // The constructor creates the window at once, but it stays hidden until ShowResult.
        window = new CDlgSingleExchCalcResult(nullptr, &window);
        ASSERT_EQ(window->SetCalculation(driver.get(), 0), 1);
        window->ShowResult(0);
        platform::testing::RunUntilIdle();
    }
    // Tab order: 0 summary, 1 details, 2 deals, 3 settings, 4 caution. A real click is needed,
    // since selecting a tab from code would not notify the dialog.
    void ClickTab(int index) {
        CRect item;
        window->Tabs().GetItemRect(index, &item);
        platform::testing::Click(window->Tabs().m_hWnd, item.CenterPoint());
    }
    // Row 0 is the total and row n the n-th instrument. The point lies 10 pixels inside the left
    // edge, at the row's middle.
    void ClickRow(int row) {
        CRect item;
        window->InstrumentList().GetItemRect(row, &item, LVIR_BOUNDS);
        platform::testing::Click(window->InstrumentList().m_hWnd,
                                 CPoint(item.left + 10, item.CenterPoint().y));
    }
    std::vector<std::string> DealCodes() { return platform::testing::ColumnTexts(window->DealList(), 1); }
    // Window rectangles are in screen coordinates; converting them lets them be compared with the
    // client area and with each other.
    CRect ClientRectOf(CWnd& child) {
        CRect r;
        child.GetWindowRect(&r);
        window->ScreenToClient(&r);
        return r;
    }

    CDlgSingleExchCalcResult* window = nullptr;
};

TEST_F(ResultWindowTest, OneInstrumentHidesTheListAndTheReportReachesTheBottom) {
    RunInstruments(1);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(window->InstrumentList().IsWindowVisible());
    CRect client;
    window->GetClientRect(&client);
    // 5 and 6 are the gap and the margin Layout leaves at the bottom and the right.
    EXPECT_EQ(ClientRectOf(window->Report()).bottom, client.bottom - 5);
    EXPECT_EQ(ClientRectOf(window->Report()).right, client.right - 6);
    EXPECT_GBK_EQ("交易系统-SYSTEM无参数-评测结果", WindowCaption(window->m_hWnd));
    EXPECT_GBK_EQ("------------------------------系统测试摘要-----------------------------------",
                  systest_ui_testing::Lines(window->Report()).at(0));
}

TEST_F(ResultWindowTest, TheThirdRowWithTheDealsPageListsTheSecondInstrumentsDeals) {
    RunInstruments(3);
    ASSERT_TRUE(window->InstrumentList().IsWindowVisible());
    // With several instruments the report has to end above the list instead of reaching the
    // bottom.
    EXPECT_LT(ClientRectOf(window->Report()).bottom, ClientRectOf(window->InstrumentList()).top);
    ClickRow(2);
    ClickTab(2);
    EXPECT_TRUE(window->DealList().IsWindowVisible());
    EXPECT_FALSE(window->Report().IsWindowVisible());
    // The second instrument trades twice, and each trade is a buy and a sell: four rows.
    EXPECT_EQ(DealCodes(), (std::vector<std::string>{"000002", "000002", "000002", "000002"}));
    // The total row lists every instrument's deals by date.
    ClickRow(0);
    // 2 + 4 + 2 deals for the three instruments. This also shows that a row click refills the
    // deals page without a tab click.
    EXPECT_EQ(DealCodes().size(), 8u);
    // Back on the details of the second instrument.
    ClickRow(2);
    ClickTab(1);
    EXPECT_TRUE(window->Report().IsWindowVisible());
    // Run 0 of the line is the label, run 1 the padded code.
    EXPECT_EQ(systest_ui_testing::RunsOfLine(window->Report(), "测试股票:").at(1).text,
              systest_ui_testing::Left18("000002") + "\r\n");
}

TEST_F(ResultWindowTest, AnUnknownIdChangesNothingAndClosingHides) {
    RunInstruments(1);
    // The settings page is opened first because ShowResult returns to the summary on success; an
    // unchanged text proves that it left early.
    ClickTab(3);
    const std::string before = systest_ui_testing::WholeText(window->Report());
    const std::string title = WindowCaption(window->m_hWnd);
    window->ShowResult(5);
    EXPECT_EQ(window->ResultId(), 0);
    EXPECT_EQ(WindowCaption(window->m_hWnd), title);
    EXPECT_EQ(systest_ui_testing::WholeText(window->Report()), before);
    EXPECT_NE(before.find("系统测试设定"), std::string::npos);
    window->SendMessage(WM_COMMAND, CDlgSingleExchCalcResult::kCloseButton, 0);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_NE(window, nullptr) << "closing only hides";
}

// Given no calculation, the window shows the process's current test; with none it answers -1.
TEST_F(ResultWindowTest, WithoutACalculationTheWindowTakesTheCurrentTest) {
    // Without a driver there is no current test, so a null calculation finds nothing to fall back
    // on.
    driver.reset();
    CDlgSingleExchCalcResult* lone = nullptr;
    lone = new CDlgSingleExchCalcResult(nullptr, &lone);
    EXPECT_EQ(lone->SetCalculation(nullptr, 0), -1);
    // No calculation was stored, so this returns before showing the window.
    lone->ShowResult(0);
    EXPECT_FALSE(lone->IsWindowVisible());
    lone->DestroyWindow();
    EXPECT_EQ(lone, nullptr);

    // RunInstruments needs a driver again. Its run becomes the current test that the second window
    // picks up.
    ResetDriver();
    RunInstruments(1);
    CDlgSingleExchCalcResult* other = nullptr;
    other = new CDlgSingleExchCalcResult(nullptr, &other);
    EXPECT_EQ(other->SetCalculation(nullptr, 0), 1);
    other->ShowResult(0);
    EXPECT_TRUE(other->IsWindowVisible());
    // One window was given the calculation and the other found it, yet title and report must be
    // the same.
    EXPECT_EQ(WindowCaption(other->m_hWnd), WindowCaption(window->m_hWnd));
    EXPECT_EQ(systest_ui_testing::WholeText(other->Report()),
              systest_ui_testing::WholeText(window->Report()));
    // TearDown destroys only the fixture's window, so this one is destroyed here, while its local
    // slot still exists.
    other->DestroyWindow();
}

TEST_F(ResultWindowTest, SavingWritesTheResultFile) {
    RunInstruments(1);
    const std::string path = platform::testing::InProgramFolder("run.exh");
    ModalAnswers answers;
    // The file dialog's answer is queued first, because the save command opens that dialog and
    // waits for it.
    answers.Choose(ModalKind::SaveFile, {path});
    window->SendMessage(WM_COMMAND, CDlgSingleExchCalcResult::kSaveButton, 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    // The summary and the one instrument's record follow the settings streams.
    EXPECT_GT(std::filesystem::file_size(path), 2u * 288u);
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
