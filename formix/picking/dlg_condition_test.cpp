/*
 * These tests drive the condition picking window as a user would and check what it shows, what it
 * asks of its host and which block files it leaves. The fixture puts formulas of four kinds into
 * the trees, and Open runs a step function inside the window's modal loop. A run started there
 * goes to the fake host and ends only when ServeUntilRunEnded is called, so a test can look at the
 * window while the run is still open. What the host received is kept in started, startedSingle and
 * startedCombined and is mostly checked after the window has closed.
 */
#include "formix/picking/dlg_condition.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/picking_test_support.h"
#include "formix/picking/union_file.h"

#include "formix/tree/host_field_dictionary.h"

#include "common/config/comm_notify_record.h"

#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::ActivateOnlySearchResult;
using picking_testing::Choose;
using picking_testing::Entries;
using picking_testing::ExpectLineCompared;
using picking_testing::FindItemByText;
using picking_testing::InstalledFieldDictionary;
using picking_testing::kLeftOpen;
using picking_testing::Pick;
using picking_testing::PickingTreesTest;
using picking_testing::RunWithSteps;
using picking_testing::Shown;
using picking_testing::StrongCombinedCondition;
using picking_testing::Text;
using picking_testing::Type;
using platform::ModalKind;

// Instrument k closes at 5 + k, so C>12 holds only for indices 8 and 9 (closes 13 and 14). The
// expected blocks below rest on this.
class ConditionPickingTest : public PickingTreesTest {
protected:
    // The base SetUp comes first because trees and host are used straight after it. The second
    // argument of Add is the formula kind: 1, 2, 4 or 8.
    void SetUp() override {
        PickingTreesTest::SetUp();
        // Last closes are 5 ... 14 for the ten instruments.
        trees->Add("CLOSES", 1, "X:C;Y:C-1;");
        trees->Add("ONELINE", 1, "C;");
        trees->Add("UP12", 2, "C>12;");
        trees->Add("NEVER", 2, "C>100;");
        trees->Add("SYSTEM", 4, "ENTERLONG:C>12;");
        trees->Add("COLOURS", 8, "C>12;");
        // Only the formulas whose picked result a test checks are given to the host as well. The
        // tests using ONELINE, SYSTEM and COLOURS look at the window and at the request sent, not
        // at the outcome.
        host->formulas.Add("CLOSES", "X:C;Y:C-1;");
        host->formulas.Add("UP12", "C>12;");
        host->formulas.Add("NEVER", "C>100;");
    }

    // Opens the window; steps play the user inside its modal loop.
    INT_PTR Open(BYTE mode, const std::function<void(CDlgCondition&)>& steps) {
        CDlgCondition dialog(nullptr, mode, host->window);
        return RunWithSteps(answers, dialog, CDlgCondition::kTemplate, [&](HWND window) {
            // The requester is set before the steps run, since the steps may start a run at once
            // and the host must know which window it serves.
            host->requester = window;
            steps(dialog);
        });
    }
    void Run(CDlgCondition& dialog) {
        // OK only starts the run; serving the host brings it to its end. Tests that need the
        // window in mid-run send IDOK themselves and serve the host later.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        host->ServeUntilRunEnded();
    }
    std::string ResultBlock(const char* name = "条件选股") {
        return platform::testing::ReadTestFile(
            platform::NativePath((GetUserPath(0, 0) + name + ".blk").GetString()));
    }
    std::string BlockOf(std::initializer_list<int> picked) {
        // A block is a four-byte mark followed by eight bytes per instrument in pick order, so
        // BlockOf({8, 9}) is 4 + 2 * 8 = 20 bytes.
        int mark = 888;
        std::string bytes(reinterpret_cast<char*>(&mark), 4);
        for (int k : picked)
            bytes.append(reinterpret_cast<const char*>(&host->stocks[k]->code), 8);
        return bytes;
    }
    std::vector<std::string> BlocksShown() {
        std::vector<std::string> names;
        for (const auto& call : host->calls)
            if (call.message == messages::CompileDragDataMessage() && call.code == pick_code::ShowBlock)
                names.push_back(call.text);
        return names;
    }
};

TEST_F(ConditionPickingTest, AnIndicatorPickWritesTheBlockShowsItAndCloses) {
    std::string status;
    const INT_PTR ended = Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        EXPECT_EQ(Text(dialog, CDlgCondition::kStatusLine), "选股在盘后下载的日线中进行，请确保数据完整!");
        Choose(dialog, "CLOSES");
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "选出技术指标数值满足下列条件的股票:");
        EXPECT_EQ(Entries(dialog, CDlgCondition::kLineList), (std::vector<std::string>{"X", "Y"}));
        Pick(dialog, CDlgCondition::kLineList, "X");
        Pick(dialog, CDlgCondition::kCompareList, "大于");
        // X is the chosen line, so the value list offers just the other one, Y; a line is not
        // offered for comparison with itself.
        EXPECT_EQ(Entries(dialog, CDlgCondition::kFirstValue), std::vector<std::string>{"Y"});
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kSecondValue));
        Type(dialog, CDlgCondition::kFirstValue, "12");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // The host has not been served yet, so these checks see the window in mid-run: the OK
        // button has turned into the stop button and the cancel button is disabled.
        EXPECT_TRUE(dialog.Running());
        EXPECT_EQ(Text(dialog, IDOK), "中止选股&Z");
        EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        host->ServeUntilRunEnded();
        // The text is read here because the window is gone once Open returns.
        status = Text(dialog, CDlgCondition::kStatusLine);
    });
    EXPECT_EQ(ended, IDCANCEL) << "the window closes after a pick with results";
    // Two of ten instruments were picked: 2 / 10 = 20.00%.
    EXPECT_EQ(status, "选股完成!选中数: 2,选中比例: 20.00%");
    const StockPickRequest& sent = host->started;
    EXPECT_EQ(sent.options, PickMarkOnChart | PickSingleCondition)
        << "the profile's options, then the run's kind";
    EXPECT_EQ(sent.endDate, 20260227) << "today on the clock";
    EXPECT_EQ(sent.startDate, 0);
    EXPECT_EQ(sent.runCounter, 0);
    EXPECT_EQ(sent.runName, nullptr);
    EXPECT_EQ(host->startedSingle.lineName, "X");
    // Kind 0 is the position of "大于" in the comparison list; the operand travels as the text
    // typed.
    EXPECT_EQ(host->startedSingle.compare.kind, 0);
    EXPECT_EQ(host->startedSingle.compare.operand1, "12");
    // The comparison is strict: index 7 closes at exactly 12 and stays out.
    EXPECT_EQ(ResultBlock(), BlockOf({8, 9}));
    EXPECT_EQ(BlocksShown(), std::vector<std::string>{"条件选股"});
    // The closing notice has to be the last Compile Data code, after everything the run sent.
    EXPECT_EQ(host->Codes(messages::CompileDataMessage()).back(), pick_code::PickerClosed);
}

TEST_F(ConditionPickingTest, NothingPickedKeepsTheWindowOpenWithoutABlock) {
    std::string status;
    const INT_PTR ended = Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, "NEVER");
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "选出满足下列条件的股票:");
        Run(dialog);
        status = Text(dialog, CDlgCondition::kStatusLine);
        EXPECT_FALSE(dialog.Running());
        EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    });
    EXPECT_EQ(ended, kLeftOpen);
    EXPECT_EQ(status, "选股完成!选中数: 0,选中比例: 0.00%");
    // A condition formula has no line to compare, so it is sent with kind 8 and an empty line
    // name.
    EXPECT_EQ(host->startedSingle.compare.kind, 8);
    EXPECT_EQ(host->startedSingle.lineName, "");
    // Even a block without members would hold the four-byte mark, so empty text means that no such
    // block was written.
    EXPECT_EQ(ResultBlock(), "");
    EXPECT_TRUE(BlocksShown().empty());
}

TEST_F(ConditionPickingTest, StoppingReportsTheStopWhenTheRunEnds) {
    // The answer is queued before the window opens because the question comes up inside the second
    // IDOK message.
    answers.Return(ModalKind::MessageBox, IDYES);
    std::string status;
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, "NEVER");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // The same command has two meanings: the first IDOK starts the run, the second one, sent
        // while it goes, asks whether to stop it.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(Text(dialog, IDOK), "执行选股&Z") << "set back at once";
        host->ServeUntilRunEnded();
        status = Text(dialog, CDlgCondition::kStatusLine);
    });
    // rfind with position 0 is a prefix test; the figures that follow the stop text are left
    // unchecked.
    EXPECT_EQ(status.rfind("选股中止!", 0), 0u) << status;
    const auto codes = host->Codes(messages::CompileDataMessage());
    EXPECT_NE(std::find(codes.begin(), codes.end(), pick_code::StopRun), codes.end());
    ASSERT_FALSE(answers.Requests().empty());
    EXPECT_EQ(answers.Requests()[1].text, "是否中止选股？");
}

TEST_F(ConditionPickingTest, ClosingDuringARunWaitsForItsEnd) {
    // Three attempts to close follow but only two answers are queued. The close box asks nothing
    // while the cancel button is disabled, and the two Escape commands use up No and then Yes,
    // which the Pending check at the end confirms.
    answers.Return(ModalKind::MessageBox, IDNO).Return(ModalKind::MessageBox, IDYES);
    bool openAfterNo = false;
    bool openAfterYes = false;
    const INT_PTR ended = Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, "NEVER");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // The close box: "退出&T" is disabled while the run goes.
        dialog.SendMessage(WM_CLOSE, 0, 0);
        // Whatever the close box may have posted is handled here, so it can't be mixed up with the
        // Escape that follows.
        platform::testing::RunUntilIdle();
        // Escape.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        openAfterNo = dialog.Running() && ::IsWindowVisible(dialog.m_hWnd);
        // This one is answered Yes, yet the window must stay until the host has ended the run; the
        // close is only remembered.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        openAfterYes = ::IsWindowVisible(dialog.m_hWnd) != 0;
        host->ServeUntilRunEnded();
    });
    EXPECT_TRUE(openAfterNo);
    EXPECT_TRUE(openAfterYes) << "the program still reads the request";
    EXPECT_EQ(ended, IDCANCEL) << "closed once the run had ended";
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(ConditionPickingTest, EachKindShowsItsControlsAndStoresItsOperator) {
    struct Case {
        const char* item;
        const char* label;
        bool lines;
        BYTE compare;
    } cases[] = {
        {"ONELINE", "选出技术指标数值满足下列条件的股票:", true, 0},
        {"SYSTEM", "选出交易系统发出以下信号的股票:", false, 9},
        {"COLOURS", "选出五彩Ｋ线发出指示的股票:", false, 10},
    };
    // Each kind gets a window of its own, so no control or condition state carries over from the
    // case before.
    for (const Case& c : cases) {
        Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
            Choose(dialog, c.item);
            EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), c.label) << c.item;
            EXPECT_EQ(Shown(dialog, CDlgCondition::kLineList), c.lines) << c.item;
            EXPECT_TRUE(Shown(dialog, CDlgCondition::kPeriodList)) << c.item;
            EXPECT_EQ(Text(dialog, CDlgCondition::kPeriodList), "日线") << c.item;
            Run(dialog);
        });
        // SYSTEM and COLOURS show no line list; their operators 9 and 10 come from the formula
        // kind and not from a choice of the user.
        EXPECT_EQ(host->startedSingle.compare.kind, c.compare) << c.item;
        // Period 6 is the "日线" entry that the window selects without any step of the test.
        EXPECT_EQ(host->startedSingle.period, 6) << c.item;
    }
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, "ONELINE");
        EXPECT_EQ(Entries(dialog, CDlgCondition::kLineList), std::vector<std::string>{"第1条指标线"});
        Run(dialog);
        // The list shows a made-up entry for a line without a name. That text must not reach the
        // condition, which marks the first line by an empty name.
        EXPECT_EQ(dialog.Condition().lineName, "") << "the first line goes empty";
        Choose(dialog, "组合条件");
        EXPECT_TRUE(Shown(dialog, CDlgCondition::kNewUnion));
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kTopLabel));
        // The earlier run has left codes behind, so the count is taken now and compared again
        // after the refused command.
        const size_t runs = host->Codes(messages::CompileDataMessage()).size();
        answers.Return(ModalKind::MessageBox, IDOK);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(host->Codes(messages::CompileDataMessage()).size(), runs) << "the bare group runs nothing";
        EXPECT_EQ(answers.Requests().back().text, "请设置合理的条件!");
    });
}

TEST_F(ConditionPickingTest, FieldConditionsListTheDictionaryAndSendTheFieldId) {
    // A named object keeps the dictionary installed until the test ends; a temporary would be gone
    // before the window opens.
    const InstalledFieldDictionary fields(10058);
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, kCurrentPickingRoot);
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "选出财务指标满足条件的股票:");
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kPeriodList));
        EXPECT_EQ(Entries(dialog, CDlgCondition::kLineList),
                  (std::vector<std::string>{"流通股", "每股收益", "---------------", "现价"}));
        EXPECT_EQ(Text(dialog, CDlgCondition::kLineList), "流通股");
        EXPECT_EQ(Entries(dialog, CDlgCondition::kCompareList),
                  (std::vector<std::string>{"大于", "小于", "等于", "介于"}));
        // "介于" is the fourth entry, so the condition carries kind 3 and needs both values, here 1
        // and 9.
        Pick(dialog, CDlgCondition::kCompareList, "介于");
        EXPECT_TRUE(Shown(dialog, CDlgCondition::kSecondValue));
        EXPECT_EQ(Text(dialog, CDlgCondition::kMiddleLabel), "与");
        Type(dialog, CDlgCondition::kFirstValue, "1");
        Type(dialog, CDlgCondition::kSecondValue, "9");
        Run(dialog);
    });
    const SingleSelCondition& sent = host->startedSingle;
    EXPECT_EQ(sent.type, 18);
    // The user sees the name "流通股", but the request carries the field's id as the line name.
    ExpectLineCompared(sent, "11151", 3, "1", "9");
}

TEST_F(ConditionPickingTest, RankingGivesTheBlockEveryInstrumentReported) {
    Open(CDlgCondition::kModeRanking, [&](CDlgCondition& dialog) {
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kToBlock));
        EXPECT_EQ(FindItemByText(*dialog.Tree(), "UP12"), nullptr) << "indicators only";
        EXPECT_EQ(FindItemByText(*dialog.Tree(), "组合条件"), nullptr);
        Choose(dialog, "CLOSES");
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "按下面条件对指标进行排序:");
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kCompareList));
        Run(dialog);
    });
    // Only the three run kind bits are compared; other options from the profile may be set beside
    // them.
    EXPECT_EQ(host->started.options & (PickSingleCondition | PickCombinedCondition | PickRanking),
              PickRanking);
    // Ranking filters nothing out, so all ten instruments are in the block, in host order: 4 + 10
    // * 8 = 84 bytes.
    EXPECT_EQ(ResultBlock(), BlockOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// "Union.exp" holding the one combined condition "强势" (UP12 on daily bars); its bytes.
std::string SaveStrongCombinedCondition() {
    // saved is declared before list and so destroyed after it; the pointer given to Add stays
    // valid for as long as list exists.
    const std::unique_ptr<UnionSelCondition> saved = StrongCombinedCondition();
    UnionConditionList list;
    list.Add(saved.get());
    EXPECT_EQ(SaveUnionFile(DefaultUnionFilePath(), list), 1);
    return platform::testing::ReadTestFile(platform::NativePath(DefaultUnionFilePath().GetString()));
}

TEST_F(ConditionPickingTest, ASavedCombinedConditionRunsAndANamedRunLeavesItsOwnBlock) {
    // The file has to exist before the window opens, or "强势" would not be in the tree.
    const std::string file = SaveStrongCombinedCondition();

    // The name is passed by address, so it lives outside the steps and outlasts the whole run.
    const CString runName = "盘后强势";
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        Choose(dialog, "强势");
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "选出满足下列组合条件的股票:");
        EXPECT_EQ(Text(dialog, CDlgCondition::kUnionText),
                  "1.下列条件同时成立\r\n1.1[日线]条件选股:UP12\r\n");
        EXPECT_TRUE(Shown(dialog, CDlgCondition::kChangeUnion));
        dialog.SendMessage(messages::CompileDataMessage(), pick_code::RunNamed,
                           reinterpret_cast<LPARAM>(&runName));
        host->ServeUntilRunEnded();
    });
    EXPECT_EQ(host->started.options & (PickSingleCondition | PickCombinedCondition), PickCombinedCondition);
    // ASSERT stops the test here if the list is empty, before the next line indexes it.
    ASSERT_EQ(host->startedCombined.subs.GetSize(), 1);
    EXPECT_EQ(host->startedCombined.subs[0]->conditions[0]->formulaName, "UP12");
    EXPECT_EQ(ResultBlock(), BlockOf({8, 9}));
    // A named run writes the usual result block and a second one under its own name, both with the
    // same members.
    EXPECT_EQ(ResultBlock("盘后强势"), BlockOf({8, 9}));
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(DefaultUnionFilePath().GetString())), file)
        << "written back as it was";
}

TEST_F(ConditionPickingTest, TheSavedCombinedConditionsStayThroughEveryTabAndTheirFileIsKept) {
    const std::string file = SaveStrongCombinedCondition();
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        HWND tabs = dialog.GetDlgItem(CDlgCondition::kTabs)->GetSafeHwnd();
        // Tab 0 comes last so that it is checked by coming back to it from another tab.
        for (int tab : {1, 2, 3, 0}) {
            SCOPED_TRACE(tab);
            RECT rect{};
            ASSERT_TRUE(::SendMessage(tabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&rect)));
            // A real click is needed: TCM_SETCURSEL would change the tab without sending the
            // TCN_SELCHANGE notice the window reacts to.
            platform::testing::Click(tabs, CRect(rect).CenterPoint());
            Choose(dialog, "强势");
            EXPECT_EQ(Text(dialog, CDlgCondition::kUnionText),
                      "1.下列条件同时成立\r\n1.1[日线]条件选股:UP12\r\n");
        }
        // Closing is part of the test, since that is when the conditions are written back.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(DefaultUnionFilePath().GetString())), file)
        << "the closing window writes back what it showed";
}

TEST_F(ConditionPickingTest, OnlyOwnDataNoticesMoveTheUpdateBar) {
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        dialog.SendMessage(WM_COMMAND, CDlgCondition::kUpdateData, 0);
        EXPECT_TRUE(Shown(dialog, CDlgCondition::kProgress));
        // The requester field has 32 bits, so the window is identified by the low half of its
        // address where pointers are wider.
        const DWORD self = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(&dialog));
        struct Case {
            DWORD type;
            WORD request;
            DWORD requester;
            DWORD total;
            DWORD done;
            bool shownAfter;
        } cases[] = {
            {kCommNotifyConnected, 0x8001, 0, 10, 10, true},   // not data
            {kCommNotifyData, 0x0201, self + 1, 10, 10, true}, // another window's download
            {kCommNotifyData, 0x0201, self, 0, 0, true},       // no total
            {kCommNotifyData, 0x0301, self, 10, 10, true},     // another request
            {kCommNotifyData, 0x0201, self, 6, 6, true},       // too short to name its requester
            {kCommNotifyData, 0x0201, self, 10, 4, true},      {kCommNotifyData, 0x8001, 0, 10, 10, false},
        };
        // The cases share one window and run in order. The bar must survive every notice but the
        // last, so the hiding case has to stay at the end. It differs from the first case only in
        // its type, and it hides the bar although it names no requester.
        for (const Case& c : cases) {
            BYTE packet[8] = {};
            // The request word sits at offset 0 and the requester at offset 4, so a packet must
            // reach 8 bytes to name its requester; the case with 6 done falls short of that.
            std::memcpy(packet, &c.request, 2);
            std::memcpy(packet + 4, &c.requester, 4);
            CommNotifyRecord notice{kCommNotifyRecordSize, 1, c.type, 0, 0, 0, c.total, c.done, packet};
            dialog.SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&notice));
            EXPECT_EQ(Shown(dialog, CDlgCondition::kProgress), c.shownAfter) << c.request << " " << c.done;
        }
        // The bar is already hidden by the last case, so the check below is that a refused update
        // does not leave it showing.
        host->updateAnswer = 0;
        dialog.SendMessage(WM_COMMAND, CDlgCondition::kUpdateData, 0);
        EXPECT_FALSE(Shown(dialog, CDlgCondition::kProgress)) << "a refused update hides the bar";
    });
    EXPECT_EQ(host->Codes(messages::CompileDataMessage())[0], pick_code::UpdateData);
}

TEST_F(ConditionPickingTest, AFormulaFoundInTheSearchBecomesTheCondition) {
    Open(CDlgCondition::kModePicking, [&](CDlgCondition& dialog) {
        dialog.SendMessage(WM_COMMAND, CDlgCondition::kFindFormula, 0);
        // The search text is in lower case while the formula is COLOURS, so the search must ignore
        // case. Its result has to reach both the label and the tree selection.
        ActivateOnlySearchResult(dialog.FormulaSearch(), "colours");
        EXPECT_EQ(Text(dialog, CDlgCondition::kTopLabel), "选出五彩Ｋ线发出指示的股票:");
        EXPECT_EQ(dialog.Tree()->GetItemText(dialog.Tree()->GetSelectedItem()), "COLOURS");
    });
}

} // namespace
