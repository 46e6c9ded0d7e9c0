// The formula tools as the main program opens them: through the library's request entry, with a
// window playing the program's main window.
#include "formix/editor/dlg_notes_and_eidolon.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_host_test_support.h"
#include "formix/module/formix_assembly.h"

#include "common/controls/class_windows_test_support.h"
#include "formix/alarm/dlg_add_stock_to_alarm.h"
#include "formix/alarm/dlg_alarm_man.h"
#include "formix/analysis/dlg_block_analysis.h"
#include "formix/analysis/dlg_unite_analysis.h"
#include "formix/picking/dlg_condition.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/dlg_indicator_sel_stock.h"
#include "formix/picking/dlg_intelligent_sel_stock.h"

#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

namespace {

using controls_testing::TopWindowsOf;
using formix_testing::FormixLibraryTest;
using platform::ModalKind;
using platform::testing::ModalAnswers;

class FormulaToolOpenersTest : public FormixLibraryTest {
protected:
    void SetUp() override {
        FormixLibraryTest::SetUp();
        AssembleFormixModule();
        // The linked analysis reads its companies from here; without the file it says so in a box.
        platform::testing::WriteTestFile("Setting/UniteAnalyseStock.ini",
                                         "[0]\nA-Type=4353\nA-Code=600000\n");
        ZovOpenCompile(host.window, nullptr, kOpenPopup);
    }
    void TearDown() override {
        FormixLibraryTest::TearDown();
        EXPECT_TRUE(boxes.Requests().empty()) << boxes.Requests()[0].text;
    }

    // No message box is expected; one that comes up anyway is cancelled and fails the test.
    ModalAnswers boxes;
};

// The picking dialogs run modally; while one runs, the request's slot names it to the program.
TEST_F(FormulaToolOpenersTest, PickingRequestsRunTheirDialogWithTheSlotFilled) {
    struct Case {
        int type;
        UINT dialogTemplate;
        bool toBlockShown; // "选股至板块": picking offers it, ranking and intelligent picking do not
    };
    const Case cases[] = {
        {0x900, CDlgCondition::kTemplate, true},
        {0xA00, CDlgCondition::kTemplate, false},
        {0xA37, CDlgCondition::kTemplate, false},
        {0x920, CDlgIndicatorSelStock::kTemplate, true},
        {0x930, CDlgIntelligentSelStock::kTemplate, false},
    };
    for (const Case& c : cases) {
        CZovBaseDialog* slot = reinterpret_cast<CZovBaseDialog*>(1);
        HWND seen = nullptr;
        bool toBlockShown = false;
        bool slotNamedTheDialog = false;
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                seen = dialog;
                slotNamedTheDialog = slot == CWnd::FromHandlePermanent(dialog);
                if (CWnd* toBlock = CWnd::FromHandle(dialog)->GetDlgItem(CDlgCondition::kToBlock))
                    toBlockShown = toBlock->IsWindowVisible() != 0;
                ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, c.dialogTemplate);
        EXPECT_EQ(Request(c.type, &slot), 0) << std::hex << c.type;
        EXPECT_EQ(answers.Pending(), 0u) << std::hex << c.type;
        ASSERT_NE(seen, nullptr) << std::hex << c.type;
        EXPECT_TRUE(slotNamedTheDialog) << std::hex << c.type;
        EXPECT_EQ(slot, nullptr) << std::hex << c.type;
        EXPECT_EQ(toBlockShown, c.toBlockShown) << std::hex << c.type;
    }
}

// The browser's requests run it modally; a cancelled pick of the "Compile Data" form says so.
TEST_F(FormulaToolOpenersTest, BrowserRequestsRunTheBrowser) {
    for (int type : {0x700, 0x721, 0x811}) {
        host.codes.clear();
        bool ran = false;
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                ran = true;
                ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CDlgFormulaBrowser::kTemplate);
        EXPECT_EQ(Request(type), 0) << std::hex << type;
        EXPECT_TRUE(ran) << std::hex << type;
        EXPECT_EQ(host.Asked(29870), type == 0x721 ? 1 : 0) << std::hex << type;
    }
}

TEST_F(FormulaToolOpenersTest, ThePickingRequestsWithoutADialogOpenNothing) {
    ModalAnswers answers;
    for (int type : {0x910, 0x970, 0x990, 0x9B0, 0x9D0})
        EXPECT_EQ(Request(type), 0) << std::hex << type;
    EXPECT_TRUE(answers.Requests().empty());
}

// The block analysis and the alarm manager are made once: a second request shows the same window.
TEST_F(FormulaToolOpenersTest, SingleToolWindowsComeForwardAgain) {
    EXPECT_EQ(Request(0xB00), 0);
    ASSERT_EQ(TopWindowsOf<CDlgBlockAnalysis>().size(), 1u);
    CDlgBlockAnalysis* blocks = TopWindowsOf<CDlgBlockAnalysis>()[0];
    EXPECT_TRUE(blocks->IsWindowVisible());
    blocks->ShowWindow(SW_HIDE);
    EXPECT_EQ(Request(0xB42), 0);
    EXPECT_EQ(TopWindowsOf<CDlgBlockAnalysis>(), std::vector<CDlgBlockAnalysis*>{blocks});
    EXPECT_TRUE(blocks->IsWindowVisible());

    auto* alarms = reinterpret_cast<CDlgAlarmMan*>(Request(0xE00));
    ASSERT_NE(alarms, nullptr);
    EXPECT_EQ(TopWindowsOf<CDlgAlarmMan>(), std::vector<CDlgAlarmMan*>{alarms});
    EXPECT_TRUE(alarms->IsWindowVisible());
    // Closing only hides the manager; the next request shows the same one.
    alarms->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(alarms->IsWindowVisible());
    EXPECT_EQ(Request(0xE07), reinterpret_cast<INT_PTR>(alarms));
    EXPECT_TRUE(alarms->IsWindowVisible());
}

// A closed block analysis is made anew by the next request.
TEST_F(FormulaToolOpenersTest, AClosedBlockAnalysisIsMadeAgain) {
    Request(0xB00);
    ASSERT_EQ(TopWindowsOf<CDlgBlockAnalysis>().size(), 1u);
    TopWindowsOf<CDlgBlockAnalysis>()[0]->SendMessage(WM_COMMAND, IDCANCEL, 0);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(TopWindowsOf<CDlgBlockAnalysis>().empty());
    Request(0xB00);
    EXPECT_EQ(TopWindowsOf<CDlgBlockAnalysis>().size(), 1u);
}

// Linked analyses and formula searches are new windows each time; a closed one deletes itself.
TEST_F(FormulaToolOpenersTest, RepeatedToolWindowsOpenOnePerRequest) {
    Request(0xC00);
    Request(0xC01);
    const std::vector<CDlgUniteAnalysis*> linked = TopWindowsOf<CDlgUniteAnalysis>();
    ASSERT_EQ(linked.size(), 2u);
    for (CDlgUniteAnalysis* window : linked)
        EXPECT_TRUE(window->IsWindowVisible());
    Request(0xD00);
    Request(0xD00);
    ASSERT_EQ(TopWindowsOf<CDlgFormulaFind>().size(), 2u);
    linked[0]->SendMessage(WM_COMMAND, IDCANCEL, 0);
    TopWindowsOf<CDlgFormulaFind>()[0]->SendMessage(WM_COMMAND, IDCANCEL, 0);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(TopWindowsOf<CDlgUniteAnalysis>().size(), 1u);
    EXPECT_EQ(TopWindowsOf<CDlgFormulaFind>().size(), 1u);
}

TEST_F(FormulaToolOpenersTest, AddingInstrumentsMakesTheAlarmManagerHiddenFirst) {
    host.selectedInstruments = 1;
    ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDCANCEL, CDlgAddStockToAlarm::kTemplate);
    EXPECT_EQ(Request(0x1022), 0);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(answers.Unanswered().empty());
    const std::vector<CDlgAlarmMan*> managers = TopWindowsOf<CDlgAlarmMan>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_FALSE(managers[0]->IsWindowVisible());
    EXPECT_EQ(Request(0xE00), reinterpret_cast<INT_PTR>(managers[0]));
}

// Closing the library ends every tool window it opened, before the module's code could go.
TEST_F(FormulaToolOpenersTest, ClosingTheLibraryEndsTheToolWindows) {
    Request(0xB00);
    Request(0xC00);
    Request(0xD00);
    Request(0xE00);
    std::vector<HWND> windows;
    for (CWnd* window : TopWindowsOf<CZovBaseDialog>())
        if (window != Manager())
            windows.push_back(window->GetSafeHwnd());
    EXPECT_EQ(windows.size(), 4u);
    ZovCloseCompile(0);
    platform::testing::RunUntilIdle();
    for (HWND window : windows)
        EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(TopWindowsOf<CZovBaseDialog>().empty());
}

// The picking windows tell the manager's notes window of the formula the user chooses, when it is shown.
class PickingNotesTest : public FormulaToolOpenersTest {
protected:
    void SetUp() override {
        average = host.AddFormula("MA", 1)->GetExpression();
        average->notes = "看均线";
        volume = host.AddFormula("VOL", 1)->GetExpression();
        volume->notes = "看成交量";
        FormulaToolOpenersTest::SetUp();
    }
    // Opens the picking of the request type, chooses the formula in its tree and closes it.
    void ChooseInPicking(int type, UINT dialogTemplate, CExpression* formula) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND window) {
                CWnd* dialog = CWnd::FromHandlePermanent(window);
                CTreeCtrlFormula* tree = nullptr;
                if (auto* indicators = dynamic_cast<CDlgIndicatorSelStock*>(dialog))
                    tree = indicators->Tree();
                else if (auto* conditions = dynamic_cast<CDlgCondition*>(dialog))
                    tree = conditions->Tree();
                else if (auto* browser = dynamic_cast<CDlgFormulaBrowser*>(dialog))
                    tree = browser->Tree();
                ASSERT_NE(tree, nullptr);
                EXPECT_NE(tree->SelectFormula(formula), nullptr);
                ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, dialogTemplate);
        Request(type);
        EXPECT_EQ(answers.Pending(), 0u) << std::hex << type;
    }
    std::string NotesShown() {
        CString text;
        Manager()->GetNotesWindow()->GetDlgItemText(CDlgNotesAndEidolon::kNotesEdit, text);
        return text.GetString();
    }

    CExpression* average = nullptr;
    CExpression* volume = nullptr;
};

TEST_F(PickingNotesTest, AShownNotesWindowFollowsTheFormulaChosenInAPicking) {
    struct Case {
        int type;
        UINT dialogTemplate;
    };
    for (const Case c : {Case{0x920, CDlgIndicatorSelStock::kTemplate}, Case{0x900, CDlgCondition::kTemplate},
                         Case{0x701, CDlgFormulaBrowser::kTemplate}}) {
        EXPECT_EQ(Request(0x200, average), 1);
        ChooseInPicking(c.type, c.dialogTemplate, volume);
        EXPECT_TRUE(Manager()->GetNotesWindow()->IsWindowVisible()) << std::hex << c.type;
        EXPECT_EQ(NotesShown(), "看成交量") << std::hex << c.type;
    }
    // A hidden notes window stays hidden.
    Manager()->GetNotesWindow()->ShowWindow(SW_HIDE);
    ChooseInPicking(0x920, CDlgIndicatorSelStock::kTemplate, average);
    EXPECT_FALSE(Manager()->GetNotesWindow()->IsWindowVisible());
}

} // namespace
