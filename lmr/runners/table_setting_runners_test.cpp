#include "lmr/runners/table_setting_runners.h"

#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/settings/config_files.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/dlg_table_col_setting.h"
#include "lmr/tools/settings/dlg_table_setting.h"

#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"

#include <string>
#include <vector>

namespace {

using Dlg = CDlgTableSetting;

class TableSettingRunnersTest : public GridTableTest {
protected:
    // The grid fixture fills the settings with their defaults; the other runners' tests start from
    // settings never filled.
    void TearDown() override {
        GridTableTest::TearDown();
        ResetPublicData();
    }
    // The columns of the report's group, without the serial column the report may put first.
    std::vector<int> ShownColumnIds() {
        std::vector<int> ids;
        for (int i = 0; i < Table()->GetColumnCount(); ++i)
            if (auto* column = static_cast<hxTableColume*>(Table()->GetColumn(i)))
                if (column->GetColumnId() != 10073)
                    ids.push_back(column->GetColumnId());
        return ids;
    }
};

TEST_F(TableSettingRunnersTest, AColumnAddedToTheReportsGroupIsShownByTheReport) {
    const CString groups = GetConfigFilePath(kConfigColumnGroups);
    WritePrivateProfileSection("自选",
                               std::string("0=10058\0"
                                           "1=10047\0"
                                           "2=10049\0\0",
                                           25)
                                   .c_str(),
                               groups);
    CommandRunnerSet runners;
    RegisterTableSettingRunners(runners);
    table = std::make_unique<CGridTableReport>();
    ShowTable();
    ASSERT_EQ(Table()->LoadColumnSet("自选"), 1);
    ASSERT_EQ(ShownColumnIds(), (std::vector<int>{10058, 10047, 10049}));
    platform::testing::ModalAnswers answers;
    std::string group;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            char text[64] = {};
            ::GetDlgItemText(dialog, Dlg::kFieldGroupCombo, text, sizeof text);
            group = text;
            const HWND available = ::GetDlgItem(dialog, Dlg::kAvailableList);
            const auto row = ::SendMessage(available, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("振幅"));
            ASSERT_GE(row, 0);
            ::SendMessage(available, LB_SETSEL, TRUE, row);
            ::SendMessage(dialog, WM_COMMAND, Dlg::kAddButton, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, Dlg::kFieldGroupMode);
    const CommandSource source{CommandSource::Kind::Control, Table()->m_hWnd};
    EXPECT_EQ(RunCommandRunner({kTableSettingsCommand, nullptr, nullptr, source}), CommandResult::Taken);
    EXPECT_EQ(group, "自选") << "the dialog opens on the report's group";
    EXPECT_EQ(ShownColumnIds(), (std::vector<int>{10058, 10047, 10049, 10070}));
}

TEST_F(TableSettingRunnersTest, TheColumnFormatOfTheClickedColumnReachesTheReportsHeader) {
    CommandRunnerSet runners;
    RegisterTableSettingRunners(runners);
    WritePrivateProfileSection("自选",
                               std::string("0=10058\0"
                                           "1=10047\0"
                                           "2=10049\0\0",
                                           25)
                                   .c_str(),
                               GetConfigFilePath(kConfigColumnGroups));
    table = std::make_unique<CGridTableReport>();
    ShowTable();
    ASSERT_EQ(Table()->LoadColumnSet("自选"), 1);
    const int price = Table()->FindColumnIndex(10049);
    ASSERT_GE(price, 0);
    Table()->SetLastHeaderColumn(price);
    platform::testing::ModalAnswers answers;
    std::string opened;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            char text[64] = {};
            ::GetDlgItemText(dialog, CDlgTableColSetting::kCaptionEdit, text, sizeof text);
            opened = text;
            ::SetDlgItemText(dialog, CDlgTableColSetting::kCaptionEdit, "最新价");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgTableColSetting::kTemplateId);
    Table()->SendMessage(WM_COMMAND, kColumnCaptionsCommand, 0);
    EXPECT_EQ("现价", opened) << "the dialog opens on the clicked column";
    EXPECT_EQ(CString("最新价"), static_cast<hxTableColume*>(Table()->GetColumn(price))->text);
}

} // namespace
