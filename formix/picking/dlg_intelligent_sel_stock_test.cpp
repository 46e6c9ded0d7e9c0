#include "formix/picking/dlg_intelligent_sel_stock.h"
#include "formix/picking/picking_test_support.h"

#include "platform/base/native_path.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::PickingTest;
using picking_testing::RunThenCancel;
using platform::testing::ModalAnswers;

class IntelligentPickingTest : public PickingTest {
protected:
    void SetUp() override {
        PickingTest::SetUp();
        // UP12 stands in both groups, LOW7 is padded with blanks and one key is empty, so one file
        // covers duplicates, trimming and skipping.
        platform::testing::WriteTestFile("Setting\\IntelligentGroup.ini",
                                         "[强势]\r\nUP12=\r\n  LOW7  =\r\n=\r\n[全部]\r\nUP12=\r\n");
        host->formulas.Add("UP12", "C>12;");
        host->formulas.Add("LOW7", "C<7;");
        // Only UP12 gets an entry with notes in the global table; its kind 2 is the one
        // ChooseCondition asks for.
        auto* formula = new CExpression;
        formula->name = "UP12";
        formula->kind = 2;
        formula->notes = "收盘高于12";
        AddFormula(GetGlobalTable(kFormulaTable), "UP12", new CExpValue(formula));
    }

    // Opens the window; steps run once it is up (hidden until the batch ends).
    void Open(const std::function<void(CDlgIntelligentSelStock&)>& steps) {
        // The dialog lives only inside this call, and its m_batch with it. That is why the tests
        // read the conditions from host->startedCombined instead of following the request's
        // pointer.
        CDlgIntelligentSelStock dialog(nullptr, host->window);
        RunThenCancel(answers, dialog, CDlgIntelligentSelStock::kTemplate, steps);
    }
    static std::vector<std::string> Listed(CDlgIntelligentSelStock& dialog) {
        return platform::testing::ColumnTexts(
            *static_cast<CListCtrl*>(dialog.GetDlgItem(CDlgIntelligentSelStock::kList)), 0);
    }
    static std::string Text(CDlgIntelligentSelStock& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    std::vector<std::string> LookedUp() {
        std::vector<std::string> codes;
        for (const CodeInfo& code : host->lookedUp) {
            // The lookup buffer leaves the market word at zero, which this checks for each code
            // recorded.
            EXPECT_EQ(code.market, 0) << "every market";
            codes.emplace_back(code.code, sizeof(code.code));
        }
        return codes;
    }

    ModalAnswers answers;
};

TEST_F(IntelligentPickingTest, TheBatchRunsOnceThenTheFirstGroupsFirstConditionShowsItsPicks) {
    std::vector<std::string> listed;
    std::string count;
    std::string notes;
    Open([&](CDlgIntelligentSelStock& dialog) {
        EXPECT_TRUE(dialog.IsWindowVisible());
        listed = Listed(dialog);
        count = Text(dialog, CDlgIntelligentSelStock::kCountText);
        notes = Text(dialog, CDlgIntelligentSelStock::kNotes);
        // Pressing the button once has to swap the two views and change the caption, since the
        // caption decides what the next press does.
        dialog.SendMessage(WM_COMMAND, CDlgIntelligentSelStock::kNotesButton, 0);
        EXPECT_TRUE(dialog.GetDlgItem(CDlgIntelligentSelStock::kNotes)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(CDlgIntelligentSelStock::kReportHost)->IsWindowVisible());
        EXPECT_EQ(Text(dialog, CDlgIntelligentSelStock::kNotesButton), "选出股票...");
    });
    const StockPickRequest& sent = host->started;
    EXPECT_EQ(sent.options, PickBatch);
    EXPECT_EQ(sent.endDate, 20260227);
    EXPECT_EQ(sent.startDate, 0);
    EXPECT_EQ(sent.range, nullptr);
    ASSERT_EQ(host->startedCombined.subs.GetSize(), 1);
    const UnionSelConditionSub& batch = *host->startedCombined.subs[0];
    EXPECT_EQ(batch.name, "批量选股");
    EXPECT_EQ(batch.byte1, 0);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < batch.conditions.GetSize(); ++i) {
        names.push_back(batch.conditions[i]->formulaName.GetString());
        EXPECT_EQ(batch.conditions[i]->type, 2);
        EXPECT_EQ(batch.conditions[i]->compare.kind, 8);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UP12", "LOW7", "UP12"})) << "one in two groups runs twice";
    // The list shows only the first group, while the batch above covers both.
    EXPECT_EQ(listed, (std::vector<std::string>{"UP12", "LOW7"}));
    EXPECT_EQ(LookedUp(), (std::vector<std::string>{"60000I", "60000J"}));
    ASSERT_EQ(host->shown.GetSize(), 2);
    EXPECT_EQ(host->shown[0], host->stocks[8].get());
    EXPECT_EQ(count, "共选中2支股票！");
    EXPECT_EQ(notes, "收盘高于12");
    // The grid control must be offered before any other request, and the closing notice must come
    // after all of them.
    const auto codes = host->Codes(messages::CompileDataMessage());
    EXPECT_EQ(codes.front(), pick_code::SelectionGrid);
    EXPECT_EQ(codes.back(), pick_code::PickerClosed);
}

TEST_F(IntelligentPickingTest, UnknownCodesCountWithTheProgramsDefaultInstrument) {
    std::string count;
    Open([&](CDlgIntelligentSelStock& dialog) {
        // Written while the window is up, after the first condition was already shown: the file is
        // read anew on each choice, so the new codes count without reopening.
        platform::testing::WriteTestFile("Setting\\IntelligentSelect.ini",
                                         "[LOW7]\r\n60000C=\r\n999999=\r\n=\r\n");
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CDlgIntelligentSelStock::kList));
        // Drops the lookups made for the first condition, leaving only those of the choice below.
        host->lookedUp.clear();
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        count = Text(dialog, CDlgIntelligentSelStock::kCountText);
    });
    EXPECT_EQ(LookedUp(), (std::vector<std::string>{"60000C", "999999"}));
    ASSERT_EQ(host->shown.GetSize(), 2);
    // The host answers 999999 with its default instrument rather than null, so the code is kept
    // and the count is 2. Only a null answer would lower it.
    EXPECT_EQ(host->shown[1], &host->defaultStock);
    EXPECT_EQ(count, "共选中2支股票！");
}

TEST_F(IntelligentPickingTest, AProgramThatRefusesTheBatchStillGetsTheWindowShown) {
    // With the batch declined no BatchEnded arrives, so ShowGroup has not run and the list is
    // still empty although the window is visible.
    host->runsBatch = false;
    bool shown = false;
    Open([&](CDlgIntelligentSelStock& dialog) {
        shown = dialog.IsWindowVisible() != 0;
        EXPECT_TRUE(Listed(dialog).empty());
    });
    EXPECT_TRUE(shown);
}

TEST_F(IntelligentPickingTest, MissingGroupFileMakesAnEmptyOneAndAnEmptyBatch) {
    // Removes the file that SetUp wrote. Without sections there are no tabs, yet StartBatch still
    // sends its one sub, with no conditions in it.
    std::remove(platform::NativePath(CDlgIntelligentSelStock::GroupFilePath().GetString()).c_str());
    Open([&](CDlgIntelligentSelStock&) {});
    ASSERT_EQ(host->startedCombined.subs.GetSize(), 1);
    EXPECT_EQ(host->startedCombined.subs[0]->conditions.GetSize(), 0);
    EXPECT_NE(GetFileAttributes(CDlgIntelligentSelStock::GroupFilePath()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
