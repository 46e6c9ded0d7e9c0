// The definition and settings dialogs, opened from the manager as the user opens them.
#include "formix/alarm/dlg_alarm_man.h"
#include "formix/alarm/dlg_alarm_param_set.h"
#include "formix/alarm/dlg_alarm_set.h"

#include "common/config/archive_file.h"
#include "common/formula/alarm_records.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_store.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "formix/alarm/alarm_test_support.h"
#include "formix/alarm/saved_unions.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/tree_ctrl_formula.h"
#include "platform/base/archive.h"
#include "platform/base/coll_types.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <array>

namespace {

using alarm_testing::AlarmHostTest;
using alarm_testing::Press;
using platform::ModalKind;
using platform::testing::DialogItemText;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// Each test starts with a visible manager that holds one alarm, "突破", on stocks[2]. That alarm is
// index 0 and row 0, so an alarm made by a test shows up at index 1, row 1 and Alarms().back().
class AlarmDialogsTest : public AlarmHostTest {
protected:
    // The base set-up has to run first, because the manager is built on the host's window handle,
    // and the stocks must be known before the alarm can point at one.
    void SetUp() override {
        AlarmHostTest::SetUp();
        AddKnownStock(0x1101, "600000", "浦发银行股份有限公司");
        // Shares its code with stocks[0] and differs only in the market word, which is what the
        // repeated-instrument test needs.
        AddKnownStock(0x1201, "600000", "深市同码");
        AddKnownStock(0x1201, "000001", "平安银行");
        manager = std::make_unique<CDlgAlarmMan>(host->Handle(), nullptr);
        // The list is edited inside ChangeDefinitions rather than directly, so that the manager's
        // centre can handle the change as a definition change. The new alarm only borrows its
        // stock pointer.
        manager->Center().ChangeDefinitions([&] {
            auto alarm = std::make_unique<CAdvancedAlarmData>();
            alarm->name = "突破";
            alarm->instruments = {stocks[2].get()};
            manager->Center().Alarms().push_back(std::move(alarm));
        });
        manager->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    // The manager goes before the base tear-down, since its window was created on the host and its
    // alarms point at stocks the fixture holds.
    void TearDown() override {
        manager.reset();
        AlarmHostTest::TearDown();
    }
    // The cast is unchecked, so the handle must be that of an open definition dialog. The
    // permanent map only knows windows that a CWnd object is attached to.
    static CDlgAlarmSet& Definition(HWND dialog) {
        return *static_cast<CDlgAlarmSet*>(CWnd::FromHandlePermanent(dialog));
    }
    // Hands the dialog an instrument by its code alone. The request can live on the stack because
    // SendMessage returns only after the dialog has handled it. The result does not tell an added
    // stock from a refused one; the message box does.
    static LRESULT Pick(HWND dialog, const StockUserInfo& stock) {
        PageOpenParam pick{};
        pick.code = stock.code;
        return ::SendMessage(dialog, messages::CompileDragDataMessage(), 0x1000,
                             reinterpret_cast<LPARAM>(&pick));
    }
    // Sends the dialog the notice of a chosen formula directly, so the formula need not stand in
    // any tree. The dialog gets its address, so the caller keeps it alive while the dialog is
    // open.
    static void Choose(HWND dialog, CExpression& formula) {
        ::SendMessage(dialog, kTreeSelectionNotice, kSelectionConditionFormula,
                      reinterpret_cast<LPARAM>(&formula));
    }
    static void SetName(HWND dialog, const char* name) {
        ::SetDlgItemText(dialog, CDlgAlarmSet::kNameEdit, name);
        // Lets the pending messages run before the caller presses a button that depends on the new
        // name.
        RunUntilIdle();
    }
    HWND Manager() const { return manager->GetSafeHwnd(); }

    std::unique_ptr<CDlgAlarmMan> manager;
};

// Follows one new alarm through two refusals. The script given to Act must be in place before the
// New button is pressed, because that press opens the dialog modally and comes back only once it
// has closed.
TEST_F(AlarmDialogsTest, ChoosingATradingSystemNamesTheAlarmAfterItAndDuplicatesAreRefusedInNewMode) {
    CExpression system;
    system.SetName("MACD");
    // The kind decides both the suggested name and the condition: "MACD" becomes "MACD系统", and the
    // finished condition has type 4.
    system.kind = 4;
    std::string named;
    bool okBeforeStock = true;
    std::vector<LRESULT> picks;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            Choose(h, system);
            // Read here and checked later, because the dialog's controls are gone once the press
            // on New returns.
            named = DialogItemText(h, CDlgAlarmSet::kNameEdit);
            okBeforeStock = ::IsWindowEnabled(::GetDlgItem(h, IDOK));
            // The same code in another market is the same instrument.
            picks = {Pick(h, *stocks[0]), Pick(h, *stocks[1])};
            // "突破" is taken by the alarm from SetUp, so the first OK brings a message box and
            // leaves the dialog open. The second OK, with a free name, finishes it.
            SetName(h, "突破");
            Press(h, IDOK);
            SetName(h, "MACD系统");
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    // One answer for each expected box, in order: the repeated stock, then the repeated name.
    modal.Return(ModalKind::MessageBox, IDOK).Return(ModalKind::MessageBox, IDOK);
    Press(Manager(), CDlgAlarmMan::kNewButton);

    EXPECT_EQ(named, "MACD系统");
    EXPECT_FALSE(okBeforeStock) << "no instrument and no block yet";
    EXPECT_EQ(picks, (std::vector<LRESULT>{0, 0}));
    EXPECT_EQ(modal.MessageBoxTexts(),
              (std::vector<std::string>{"已包含股票600000.", "预警名重复,请从新输入!"}));
    const AlarmList& alarms = manager->Center().Alarms();
    ASSERT_EQ(alarms.size(), 2u);
    const CAdvancedAlarmData& made = *alarms[1];
    EXPECT_STREQ(made.name, "MACD系统");
    // Only the first pick is kept; stocks[1] was turned away although its market differs.
    EXPECT_EQ(made.instruments, std::vector<StockUserInfo*>{stocks[0].get()});
    ASSERT_NE(made.FormulaCondition(), nullptr);
    EXPECT_EQ(made.FormulaCondition()->type, 4);
    EXPECT_EQ(made.FormulaCondition()->compare.kind, 9);
    EXPECT_STREQ(made.FormulaCondition()->formulaName, "MACD");
    EXPECT_EQ(manager->Conditions().GetItemCount(), 2);
    // The calculation set grows together with the definitions, from one entry to two.
    EXPECT_EQ(manager->Center().CalcSet().size(), 2u);
}

// The name check that stops a new alarm does not apply to a changed one: afterwards alarms 0 and 1
// are both called "其他".
TEST_F(AlarmDialogsTest, ChangingAnAlarmAcceptsAnotherAlarmsName) {
    manager->Center().ChangeDefinitions([&] {
        auto other = std::make_unique<CAdvancedAlarmData>();
        other->name = "其他";
        other->instruments = {stocks[0].get()};
        manager->Center().Alarms().push_back(std::move(other));
    });
    // The Change button works on the selected row, so row 0 has to be clicked first. It stands for
    // alarm 0, the one from SetUp.
    alarm_testing::ClickRow(manager->Conditions(), 0);
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            SetName(h, "其他");
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    Press(Manager(), CDlgAlarmMan::kChangeButton);
    // A refusal would have left its text here, so an empty list shows that the repeated name went
    // through without a question.
    EXPECT_TRUE(modal.MessageBoxTexts().empty());
    EXPECT_STREQ(manager->Center().Alarms()[0]->name, "其他");
    EXPECT_EQ(manager->Center().Alarms()[0]->instruments, std::vector<StockUserInfo*>{stocks[2].get()})
        << "the changed alarm keeps the instruments the dialog showed";
}

// Plays the host program's side of a block alarm: it supplies the block names, then the size of a
// block, then its members. "自选股" has two members and "空板块" has none.
TEST_F(AlarmDialogsTest, BlockModeAsksForTheBlockNamesFirstAndReportsABlockWithoutMembers) {
    // Must be set before the dialog opens, and it captures locals by reference, so it is only
    // usable while this test runs.
    host->host.answer = [&](WPARAM code, LPARAM argument) -> LRESULT {
        if (code == compile_code::SystemBlockNames) {
            CStringArray names;
            names.Add("自选股");
            names.Add("空板块");
            // The names go back as a message to the window passed in the argument, not as the
            // return value. The local array is enough because the send is synchronous.
            reinterpret_cast<CWnd*>(argument)->SendMessage(messages::CompileDataMessage(), 0,
                                                           reinterpret_cast<LPARAM>(&names));
            return 0;
        }
        if (code == compile_code::BlockSize)
            return CString(reinterpret_cast<LPCSTR>(argument)) == "自选股" ? 2 : 0;
        if (code == compile_code::ReadBlock) {
            auto* request = reinterpret_cast<BlockStocksRequest*>(argument);
            // The caller has to size the list from the BlockSize answer before it asks for
            // members. With fewer than two entries, or for another block, the answer is 0 and the
            // list stays untouched.
            if (request->blockName != "自选股" || request->instruments.size() < 2)
                return 0;
            request->instruments = {stocks[0].get(), stocks[2].get()};
            return 1;
        }
        return 0;
    };
    std::vector<WPARAM> asked;
    int rowsAfterEmpty = -1;
    int rowsAfterBlock = -1;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            SetName(h, "板块预警");
            // Drops the calls made while the dialog opened, so that the record starts with what
            // the block box itself triggers.
            host->host.calls.clear();
            Press(h, CDlgAlarmSet::kBlockBox);
            // Copied before any block is chosen, because those choices add further calls to the
            // same record.
            for (const auto& call : host->host.calls)
                asked.push_back(call.code);
            CComboBox& blocks = Definition(h).Blocks();
            // SetCurSel does not send CBN_SELCHANGE by itself, so the notification a user's choice
            // would cause is sent by hand.
            auto choose = [&](int item) {
                blocks.SetCurSel(item);
                ::SendMessage(h, WM_COMMAND, MAKEWPARAM(CDlgAlarmSet::kBlockCombo, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(blocks.GetSafeHwnd()));
                RunUntilIdle();
            };
            // Item 1 is "空板块". Its size of 0 leads to the message box, and the two rows of "自选股"
            // stay listed. Choosing item 0 afterwards puts the selection back on a usable block
            // before OK.
            choose(1);
            rowsAfterEmpty = Definition(h).Stocks().GetItemCount();
            choose(0);
            rowsAfterBlock = Definition(h).Stocks().GetItemCount();
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    modal.Return(ModalKind::MessageBox, IDOK);
    Press(Manager(), CDlgAlarmMan::kNewButton);

    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), compile_code::SystemBlockNames);
    EXPECT_EQ(modal.MessageBoxTexts(),
              (std::vector<std::string>{"由于未知的原因,不能得到此板块股票信息,请另选!^_^"}));
    // The focused combo took its first block at once; a block without members keeps that list.
    EXPECT_EQ(rowsAfterEmpty, 2);
    EXPECT_EQ(rowsAfterBlock, 2);
    const CAdvancedAlarmData& made = *manager->Center().Alarms().back();
    EXPECT_STREQ(made.blockName, "自选股");
    EXPECT_TRUE(made.flags & kAlarmBlock);
    EXPECT_EQ(made.instruments.size(), 2u);
    // Row 0 belongs to the alarm from SetUp, so the block alarm is row 1; its column 2 shows the
    // block name.
    EXPECT_EQ(manager->Conditions().GetItemText(1, 2), CString("自选股"));
}

// The file of saved conditions is written before the dialog opens, so that the tree finds it when
// it is filled. The choice is then made through the tree itself, not through a notice sent by
// hand.
TEST_F(AlarmDialogsTest, ASavedCombinedConditionIsChosenFromTheTree) {
    {
        auto saved = std::make_unique<UnionSelCondition>();
        saved->name = "放量";
        auto* group = new UnionSelConditionSub;
        group->name = "量";
        saved->subs.Add(group);
        SaveArchiveFile(DefaultUnionFilePath(), [&](CArchive& ar) {
            FormulaFileHeader header;
            // Two entries are announced, and one mark byte is written for each: 0 with no record
            // behind it and 1 for the record that follows. The empty entry gives no tree item, so
            // "放量" is the root's first child.
            header.count = 2;
            header.Serialize(ar);
            ar << BYTE{0} << BYTE{1};
            saved->Serialize(ar);
        });
    }
    std::string named;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            CTreeCtrlFormula* tree = Definition(h).ConditionTabs().GetTree();
            // A failed ASSERT inside the lambda leaves only the lambda; the test body below still
            // runs.
            ASSERT_NE(tree, nullptr);
            HTREEITEM root = tree->GetRootItem();
            ASSERT_NE(root, nullptr);
            HTREEITEM item = tree->GetChildItem(root);
            ASSERT_NE(item, nullptr);
            EXPECT_STREQ(tree->GetItemText(item), "放量");
            tree->SelectItem(item);
            // Gives the selection time to reach the dialog, which then suggests the name read on
            // the next line.
            RunUntilIdle();
            named = DialogItemText(h, CDlgAlarmSet::kNameEdit);
            Pick(h, *stocks[2]);
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    Press(Manager(), CDlgAlarmMan::kNewButton);
    // The suggestion is the condition's name with "系统" added, as for a trading system formula.
    EXPECT_EQ(named, "放量系统");
    const CAdvancedAlarmData& made = *manager->Center().Alarms().back();
    EXPECT_EQ(made.conditionType, kAlarmCombinedCondition);
    ASSERT_NE(made.UnionCondition(), nullptr);
    EXPECT_STREQ(made.UnionCondition()->name, "放量");
    EXPECT_EQ(made.UnionCondition()->subs.GetSize(), 1);
    EXPECT_STREQ(manager->Conditions().GetItemText(1, 1), "组合条件");
}

// Sends the notification the period's spin control would send. Only the delta is filled in and the
// position stays 0, so the result has to come from the period the dialog already has.
LRESULT StepPeriod(HWND dialog, int delta) {
    NMUPDOWN step{};
    step.hdr.hwndFrom = ::GetDlgItem(dialog, CDlgAlarmParamSet::kPeriodSpin);
    step.hdr.idFrom = CDlgAlarmParamSet::kPeriodSpin;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = delta;
    return ::SendMessage(dialog, WM_NOTIFY, CDlgAlarmParamSet::kPeriodSpin, reinterpret_cast<LPARAM>(&step));
}

// A positive delta lowers the period and a negative one raises it. From 5, a delta of 5 falls
// below 1 and wraps to 86400; a delta of -1 then passes the top and wraps to 1. A typed value is
// not wrapped but limited: 100000 becomes 86400.
TEST_F(AlarmDialogsTest, ThePeriodWrapsAtItsEndsAndATypedOneIsKeptInRange) {
    alarm_testing::ClickRow(manager->Conditions(), 0);
    std::vector<std::string> shown;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            shown.push_back(DialogItemText(h, CDlgAlarmParamSet::kPeriodEdit));
            StepPeriod(h, 5);
            shown.push_back(DialogItemText(h, CDlgAlarmParamSet::kPeriodEdit));
            StepPeriod(h, -1);
            shown.push_back(DialogItemText(h, CDlgAlarmParamSet::kPeriodEdit));
            ::SetDlgItemText(h, CDlgAlarmParamSet::kPeriodEdit, "100000");
            ::SetDlgItemText(h, CDlgAlarmParamSet::kSoundEdit, "ding.wav");
            // The box starts checked, so this press clears it and takes kAlarmKeepHits out of the
            // hit options; kAlarmSharedSound stays.
            Press(h, CDlgAlarmParamSet::kSaveBox);
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmParamSet::kTemplate);
    Press(Manager(), CDlgAlarmMan::kSettingsButton);

    EXPECT_EQ(shown, (std::vector<std::string>{"5", "86400", "1"}));
    EXPECT_EQ(manager->Center().SharedPeriod(), 86400);
    // The new period and sound must also reach the entries being calculated, not just the shared
    // setting.
    EXPECT_EQ(manager->Center().CalcSet()[0]->period, 86400);
    EXPECT_STREQ(manager->Center().CalcSet()[0]->soundFile, "ding.wav");
    EXPECT_EQ(manager->Center().HitOptions(), kAlarmSharedSound) << "the save box was cleared";
}

// Two dialogs are nested here. The Advanced button in the first script opens the settings dialog,
// the second script runs inside it, and only then does the first script go on to its own OK.
TEST_F(AlarmDialogsTest, TheSettingsOfOneAlarmBeingDefinedLeaveTheHitOptionsAlone) {
    std::vector<BOOL> boxes;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            Pick(h, *stocks[2]);
            SetName(h, "单个");
            Press(h, CDlgAlarmSet::kAdvancedButton);
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            // With a single alarm being defined, neither the share box nor the save box can be
            // used, which is why the hit options come out unchanged.
            boxes = {::IsWindowEnabled(::GetDlgItem(h, CDlgAlarmParamSet::kShareBox)),
                     ::IsWindowEnabled(::GetDlgItem(h, CDlgAlarmParamSet::kSaveBox))};
            ::SetDlgItemText(h, CDlgAlarmParamSet::kPeriodEdit, "0");
            Press(h, IDOK);
        },
        IDCANCEL, CDlgAlarmParamSet::kTemplate);
    Press(Manager(), CDlgAlarmMan::kNewButton);
    EXPECT_EQ(boxes, (std::vector<BOOL>{FALSE, FALSE}));
    // The typed 0 is raised to the lowest period, 1. The period is shared even when the settings
    // were opened for one alarm.
    EXPECT_EQ(manager->Center().SharedPeriod(), 1);
    EXPECT_EQ(manager->Center().HitOptions(), kAlarmKeepHits | kAlarmSharedSound);
}

} // namespace

namespace {

// The formula manager's notes window as the definition dialog reaches it.
class NotesManager : public IFormulaTreeManager {
public:
    // Registers itself as the global manager for its own lifetime. The destructor takes the
    // pointer back, so that no later test reaches a destroyed object.
    NotesManager() { SetFormulaTreeManager(this); }
    ~NotesManager() { SetFormulaTreeManager(nullptr); }
    CTreeCtrlFormula* FindTreeByTitle(LPCSTR) override { return nullptr; }
    void AddDroppedFormula(FormulaItemRecord&, int) override {}
    CWnd* ManagerWindow() override { return nullptr; }
    int SwitchTabByKey(UINT) override { return 0; }
    void RefreshEmbeddedTrees() override {}
    // The text comes first in the call, but the pair is stored with the title first.
    void ShowNotesText(LPCSTR text, LPCSTR title) override { shown.push_back({title, text}); }

    std::vector<std::pair<std::string, std::string>> shown;
};

// "查看注释" shows the chosen formula's notes, or the chosen combined condition's text.
TEST_F(AlarmDialogsTest, TheNotesButtonShowsTheChosenConditionsText) {
    // Has to exist before the notes button is pressed, because the dialog finds it through the
    // global pointer.
    NotesManager notes;
    CMapVariabile formulas;
    CMapVariabile* tables[3] = {&formulas, nullptr, nullptr};
    SetGlobalTables(tables);
    auto* formula = new CExpression;
    formula->SetName("UP");
    formula->kind = 2;
    formula->notes = "收盘价高于昨收";
    ::AddFormula(&formulas, "UP", new CExpValue(formula));
    UnionSelCondition combined;
    combined.name = "强势";
    auto* group = new UnionSelConditionSub;
    group->name = "下列条件同时成立";
    auto* single = new SingleSelCondition;
    // The condition refers to the formula by name and type, matching the "UP" of kind 2 entered in
    // the table above.
    single->formulaName = "UP";
    single->type = 2;
    group->conditions.Add(single);
    combined.subs.Add(group);
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            // Pressed before anything is chosen. This must record nothing, which is why three
            // presses give two entries.
            Press(h, CDlgAlarmSet::kNotesButton);
            Choose(h, *formula);
            Press(h, CDlgAlarmSet::kNotesButton);
            ::SendMessage(h, kTreeSelectionNotice, kSelectionCombinedCondition,
                          reinterpret_cast<LPARAM>(&combined));
            Press(h, CDlgAlarmSet::kNotesButton);
            Press(h, IDCANCEL);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    Press(Manager(), CDlgAlarmMan::kNewButton);
    // The global tables are unset before the local one is emptied, so that no lookup can go
    // through them to a freed formula.
    SetGlobalTables(std::array<CMapVariabile*, 3>{}.data());
    FreeSymbolTable(&formulas, false);
    ASSERT_EQ(notes.shown.size(), 2u) << "nothing chosen: nothing shown";
    EXPECT_EQ(notes.shown[0], (std::pair<std::string, std::string>{"UP", "收盘价高于昨收"}));
    EXPECT_EQ(notes.shown[1].first, "强势");
    // Compared with the describing function's own result, so this checks that the dialog shows
    // that text, not how it is worded.
    EXPECT_EQ(notes.shown[1].second, DescribeUnionCondition(&combined).GetString());
}

} // namespace
