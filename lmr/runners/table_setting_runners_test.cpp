/*
 * Drives the column dialog and the bottom tab label settings as a user would and checks what
 * reaches the report or the settings file. The tests register the runners in a local set and queue
 * their answers before a dialog opens, because the modal call returns only once the dialog is
 * closed. The queued callbacks read and press controls by window messages and pass what they saw
 * out through captured locals, which the checks after the call compare.
 */
#include "lmr/runners/table_setting_runners.h"

#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/settings/config_files.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/dlg_label_add.h"
#include "lmr/tools/settings/dlg_right_tab_setting.h"
#include "lmr/tools/settings/dlg_table_col_setting.h"
#include "lmr/tools/settings/dlg_table_setting.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Dlg = CDlgTableSetting;

// Puts a report on a group whose column ids are known, so that the tests can compare the whole
// column list exactly.
class TableSettingRunnersTest : public GridTableTest {
protected:
    // The grid fixture fills the settings with their defaults; the other runners' tests start from
    // settings never filled.
    void TearDown() override {
        // The grid fixture comes down first, so its own teardown still finds the settings filled.
        GridTableTest::TearDown();
        ResetPublicData();
    }
    // The columns of the report's group, without the serial column the report may put first.
    std::vector<int> ShownColumnIds() {
        std::vector<int> ids;
        // The ids come in table order, so a comparison also checks where a new column lands. An
        // index that yields no column is skipped.
        for (int i = 0; i < Table()->GetColumnCount(); ++i)
            if (auto* column = static_cast<hxTableColume*>(Table()->GetColumn(i)))
                if (column->GetColumnId() != 10073)
                    ids.push_back(column->GetColumnId());
        return ids;
    }
    // A report shown on the group "自选" of three columns, written to the column groups' file.
    void ShowReportOnThreeColumnGroup() {
        // The length is passed because a std::string built from the literal alone would stop at
        // the first NUL. The three entries take 8 + 8 + 9 = 25 bytes, the last NUL being the empty
        // string that ends a section. The literals are split after the NULs because a
        // backslash-zero followed directly by the digit 1 would be read as one octal escape.
        WritePrivateProfileSection("自选",
                                   std::string("0=10058\0"
                                               "1=10047\0"
                                               "2=10049\0\0",
                                               25)
                                       .c_str(),
                                   GetConfigFilePath(kConfigColumnGroups));
        // The group is in the file before the report is made and asked to load it by name.
        table = std::make_unique<CGridTableReport>();
        ShowTable();
        // A failed ASSERT leaves only this helper, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(Table()->LoadColumnSet("自选"), 1);
    }
};

// Moves one field from the available list into the report's group, confirms, and expects the open
// report to show it without being loaded again by the test.
TEST_F(TableSettingRunnersTest, AColumnAddedToTheReportsGroupIsShownByTheReport) {
    CommandRunnerSet runners;
    RegisterTableSettingRunners(runners);
    ASSERT_NO_FATAL_FAILURE(ShowReportOnThreeColumnGroup());
    ASSERT_EQ(ShownColumnIds(), (std::vector<int>{10058, 10047, 10049}));
    platform::testing::ModalAnswers answers;
    std::string group;
    // Queued before the command runs; the callback is meant for the dialog in its field group mode
    // and notes the group before changing anything.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            group = platform::testing::DialogItemText(dialog, Dlg::kFieldGroupCombo);
            const HWND available = ::GetDlgItem(dialog, Dlg::kAvailableList);
            // A start index of -1 searches the list from its top, and the exact match keeps a
            // longer name with the same beginning from being taken. A missing name gives a
            // negative row, which ends the callback before anything is added.
            const auto row = ::SendMessage(available, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("振幅"));
            ASSERT_GE(row, 0);
            ::SendMessage(available, LB_SETSEL, TRUE, row);
            ::SendMessage(dialog, WM_COMMAND, Dlg::kAddButton, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, Dlg::kFieldGroupMode);
    // The command is given the table's own window as its source, as if it had been chosen on the
    // report.
    const CommandSource source{CommandSource::Kind::Control, Table()->m_hWnd};
    EXPECT_EQ(RunCommandRunner({kTableSettingsCommand, nullptr, nullptr, source}), CommandResult::Taken);
    EXPECT_EQ(group, "自选") << "the dialog opens on the report's group";
    // The added field has id 10070 and goes to the end, while the three earlier columns keep their
    // order.
    EXPECT_EQ(ShownColumnIds(), (std::vector<int>{10058, 10047, 10049, 10070}));
}

// Renames a column through the caption command and expects the new text in the live column object.
TEST_F(TableSettingRunnersTest, TheColumnFormatOfTheClickedColumnReachesTheReportsHeader) {
    CommandRunnerSet runners;
    RegisterTableSettingRunners(runners);
    ASSERT_NO_FATAL_FAILURE(ShowReportOnThreeColumnGroup());
    // The index is looked up by id because a serial column may stand first and shift the group's
    // columns by one.
    const int price = Table()->FindColumnIndex(10049);
    ASSERT_GE(price, 0);
    // The command message carries no column, so the header column must be set before it is sent.
    Table()->SetLastHeaderColumn(price);
    platform::testing::ModalAnswers answers;
    std::string opened;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            // The old caption is read before it is overwritten, to prove which column the dialog
            // opened on.
            opened = platform::testing::DialogItemText(dialog, CDlgTableColSetting::kCaptionEdit);
            ::SetDlgItemText(dialog, CDlgTableColSetting::kCaptionEdit, "最新价");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgTableColSetting::kTemplateId);
    // Sent to the table itself, so this also covers the way from the table's window to the runner.
    Table()->SendMessage(WM_COMMAND, kColumnCaptionsCommand, 0);
    EXPECT_EQ("现价", opened) << "the dialog opens on the clicked column";
    EXPECT_EQ(CString("最新价"), static_cast<hxTableColume*>(Table()->GetColumn(price))->text);
}

// "添加" of the bottom tab labels opens the short label dialog, which offers only the functions the
// list does not hold; the chosen one becomes a stored label.
class BottomTabLabelsRunnerTest : public platform::testing::WindowTest {};

// Runs two nested modal dialogs: the settings list opens the label editor, and both answers are
// queued before the first one is shown.
TEST_F(BottomTabLabelsRunnerTest, AddOpensTheLabelDialogOnTheFunctionsNotListedYet) {
    UseTestProgramFolder();
    CommandRunnerSet runners;
    RegisterTableSettingRunners(runners);
    const CString file = GetUserPath(kUserPathSettings, 0) + "RightTabFile.cfg";
    // The key joins the two numbers given to SetCurrentOwner below, the second in hexadecimal: 0
    // and 0x1000 give 0-1000. A label is stored as its number, a dash, its name and a closing
    // semicolon.
    WritePrivateProfileString("个股", "0-1000", "40001-笔;", file);
    std::vector<std::string> offered, rows;
    platform::testing::ModalAnswers answers;
    // Sending the add button blocks until the label editor has closed, so the rows read after it
    // already include the new label.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            ::SendMessage(dialog, WM_COMMAND, CDlgRightTabSetting::kAddButton, 0);
            // FromHandlePermanent returns the object the dialog itself attached to the list, which
            // makes the cast to CListCtrl valid; a temporary wrapper would be a plain CWnd.
            CListCtrl* list = static_cast<CListCtrl*>(
                CWnd::FromHandlePermanent(::GetDlgItem(dialog, CDlgRightTabSetting::kLabelList)));
            for (int row = 0; row < list->GetItemCount(); ++row)
                rows.emplace_back(list->GetItemText(row, 0));
        },
        IDCANCEL, CDlgRightTabSetting::kTemplateId);
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND label) {
            const HWND functions = ::GetDlgItem(label, CDlgLabelAdd::kFunction);
            const int count = static_cast<int>(::SendMessage(functions, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // CB_GETLBTEXT takes no buffer size, so a function name has to fit in 63 bytes and
                // its NUL.
                char text[64] = {};
                ::SendMessage(functions, CB_GETLBTEXT, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(text));
                offered.emplace_back(text);
            }
            // The names are gathered before one is chosen. If this one were absent, the search
            // would give -1 and leave nothing selected, and the checks below would fail.
            const LRESULT chips = ::SendMessage(functions, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>("成"));
            ::SendMessage(functions, CB_SETCURSEL, static_cast<WPARAM>(chips), 0);
            ::SendMessage(label, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgLabelAdd::kTemplateId);
    CDlgRightTabSetting dialog;
    dialog.SetCurrentOwner(0, 0x1000);
    dialog.DoModal();
    // Nothing left unanswered means that both dialogs really opened.
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(offered.end(), std::find(offered.begin(), offered.end(), "笔")) << "listed already";
    EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), "成"));
    EXPECT_EQ((std::vector<std::string>{"40001-笔", "40008-成"}), rows);
    // Read back from the file under the same key: the new label follows the old one, although the
    // callback never pressed OK in the settings dialog.
    char stored[128] = {};
    GetPrivateProfileString("个股", "0-1000", "", stored, sizeof stored, file);
    EXPECT_STREQ("40001-笔;40008-成;", stored);
    // The hook is reached through a global accessor, so it must not outlive the set that filled
    // it.
    runners.Clear();
    EXPECT_FALSE(GetRightTabSettingHooks().addLabel) << "the runners take their hook back";
    // This fixture has no teardown of its own, so the test runs out pending messages and then
    // resets the settings for the tests that follow.
    platform::testing::RunUntilIdle();
    ResetPublicData();
}

} // namespace
