#include "lmr/runners/table_setting_runners.h"

#include "lmr/grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/dlg_table_setting.h"
#include "lmr/views/page_frame_base.h"

namespace {

constexpr UINT kStarMapSettingsCommand = 29232;

// The field groups of the report tables. A report that runs the command names itself as the
// command's control: the dialog opens on the report's group, and the report then shows the group
// that was written.
CommandResult EditFieldGroups(const CommandContext& context) {
    auto* table = dynamic_cast<CUOGridTable*>(CWnd::FromHandlePermanent(context.source.control));
    CDlgTableSetting dialog(nullptr, CDlgTableSetting::kFieldGroupMode);
    if (table != nullptr)
        dialog.SetTableFieldGroup(table->GetColumnSetName());
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    if (table != nullptr && !dialog.GetSavedFieldGroup().IsEmpty())
        table->LoadColumnSet(dialog.GetSavedFieldGroup());
    return CommandResult::Taken;
}

CommandResult RunInFrame(const CommandContext& context, UINT mode) {
    CDlgTableSetting dialog(context.frame, mode);
    return dialog.DoModal() == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
}

} // namespace

void RegisterTableSettingRunners(CommandRunnerSet& runners) {
    runners.Add(kTableSettingsCommand, &EditFieldGroups);
    runners.Add(kReportSettingsCommand, [](const CommandContext& context) {
        return RunInFrame(context, CDlgTableSetting::kRankingMode);
    });
    runners.Add(kStarMapSettingsCommand, [](const CommandContext& context) {
        return RunInFrame(context, CDlgTableSetting::kStarMapMode);
    });
}
