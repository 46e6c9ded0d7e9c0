#include "lmr/runners/table_setting_runners.h"

#include "lmr/chart/right/cut_star_field.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_sel_stock_type.h"
#include "lmr/tools/chart/dlg_label_add.h"
#include "lmr/tools/settings/dialog_custom.h"
#include "lmr/tools/settings/dlg_right_tab_setting.h"
#include "lmr/tools/settings/dlg_table_col_setting.h"
#include "lmr/tools/settings/dlg_table_setting.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/stock_user_info.h"
#include "common/store/column_dictionary_hook.h"
#include "lmr/views/page_frame_base.h"

namespace {

// The star map's axis menus name their columns as the reports do; the dictionary is built on first
// use, as a report table builds it, which a star field opened before any report would find empty.
// A quote column is looked up in its own group when no report has made one current.
bool StarAxisCaptionOf(WORD column, CString* caption) {
    InstallColumnDictionary();
    InitColumnDictionary();
    if (HasColProperty(column)) {
        *caption = GetColumnCaption(column);
        return true;
    }
    const CMapWordToPtrEx* group = FindColGroupMap(GetColGroupName(column));
    const CZovTableColProperty* record = group != nullptr ? group->FindColProperty(column) : nullptr;
    if (record == nullptr)
        return false;
    *caption = record->caption;
    return true;
}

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

// The column format of a report's own columns, opened on the column clicked last; the report then
// takes captions, widths and colours from the dictionary again.
CommandResult EditColumnFormat(const CommandContext& context) {
    auto* table = dynamic_cast<CUOGridTable*>(CWnd::FromHandlePermanent(context.source.control));
    hxTableColume* clicked = table != nullptr ? table->GetLastClickedColumn() : nullptr;
    if (clicked == nullptr)
        return CommandResult::NotMine;
    CDlgTableColSetting dialog(context.frame);
    dialog.SetTableColumns(&table->GetColumns());
    dialog.SetSelectCaption(clicked->GetCaption());
    return dialog.DoModal() == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
}

// The title bar's market buttons, chosen with the market family picker; the dialog has no parent.
CommandResult EditTitleMarkets(const CommandContext&) {
    CDialogCustom dialog(nullptr, [](CWnd* parent, CDialogCustom::PickedMarket& picked) {
        CDlgSelStockType picker(parent);
        if (picker.DoModal() != IDOK)
            return false;
        picked.name = picker.typeName;
        picked.market = picker.typeMarket;
        return true;
    });
    return dialog.DoModal() == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
}

// "联动设置...": the pages the frame's active unit passes its instrument to.
CommandResult EditUnitLinks(const CommandContext& context) {
    auto* frame = dynamic_cast<CUOChildFrame*>(context.frame);
    CUOSplitViewBase* unit = frame != nullptr ? frame->GetActiveSplitView() : nullptr;
    if (unit == nullptr)
        return CommandResult::NotMine;
    CDlgTableSetting dialog(unit, CDlgTableSetting::kPageLinkMode);
    return unit->ShowUnitLinkDialog([&] { return dialog.DoModal(); }) == IDOK ? CommandResult::Taken
                                                                              : CommandResult::Cancelled;
}

CommandResult RunInFrame(const CommandContext& context, UINT mode) {
    CDlgTableSetting dialog(context.frame, mode);
    return dialog.DoModal() == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
}

// The bottom tab labels open on the owner of the current page: its market class, and intraday
// pages (view type 96) apart from K-line pages.
CommandResult EditBottomTabLabels(const CommandContext& context) {
    CDlgRightTabSetting dialog;
    if (CViewCutPage* page = context.page) {
        const StockUserInfo* stock = page->GetCurrentStock(0);
        dialog.SetCurrentOwner(page->GetViewType(nullptr) == 96 ? 1 : 0,
                               stock != nullptr ? stock->code.market & 0xF000 : 0);
    }
    dialog.DoModal();
    return CommandResult::Taken;
}

// "添加" of the bottom tab labels: the short form of the label dialog, offering only the functions the
// list does not hold yet.
bool AddBottomTabLabel(CWnd* labelList, RightTabLabel& label) {
    LabelObject record;
    CDlgLabelAdd dialog(labelList != nullptr ? labelList->GetParent() : nullptr, &record,
                        CDlgLabelAdd::kNewTab);
    dialog.SetExcludedList(dynamic_cast<CListCtrl*>(labelList));
    if (dialog.DoModal() != IDOK)
        return false;
    label.first = record.kind;
    label.id = record.id;
    label.texts[0] = record.picture;
    label.texts[1] = record.param1;
    label.texts[2] = record.param2;
    label.texts[3] = record.tip;
    label.texts[4] = record.functionName;
    return true;
}

} // namespace

void RegisterTableSettingRunners(CommandRunnerSet& runners) {
    runners.Fill(GetRightTabSettingHooks().addLabel, &AddBottomTabLabel);
    runners.Add(kTableSettingsCommand, &EditFieldGroups);
    runners.Add(kColumnCaptionsCommand, &EditColumnFormat);
    runners.Add(kTitleMarketsSettingsCommand, &EditTitleMarkets);
    runners.Add(kLinkSettingsCommand, &EditUnitLinks);
    runners.Add(kReportSettingsCommand, [](const CommandContext& context) {
        return RunInFrame(context, CDlgTableSetting::kRankingMode);
    });
    runners.Add(kRightTabSettingsCommand, &EditBottomTabLabels);
    runners.Fill(StarAxisColumnCaption, &StarAxisCaptionOf);
    runners.Add(kStarFieldSettingsCommand, [](const CommandContext& context) {
        return RunInFrame(context, CDlgTableSetting::kStarMapMode);
    });
}
