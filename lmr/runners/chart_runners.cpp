/*
 * Puts one command runner and a group of slot handlers into a set the caller owns, so the palette
 * and the line dialogs are reached through that set. The two palette entries share a single
 * palette, the one GetPalette returns.
 */
#include "lmr/runners/chart_runners.h"

#include "lmr/chart/drawing/lines/anchor_point_dialog.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/dlg_draw_obj_list.h"
#include "lmr/tools/chart/dlg_set_line_style.h"
#include "lmr/tools/chart/draw_line_tool.h"
#include "lmr/tools/chart/draw_right_location.h"
#include "lmr/tools/chart/gann_param_dlgs.h"
#include "lmr/tools/chart/line_sheet.h"
#include "lmr/tools/settings/uo_list_box.h"
#include "lmr/views/line_property_sheet.h"

void RegisterChartRunners(CommandRunnerSet& runners) {
    runners.Add(kDrawingBarCommand, [](const CommandContext&) {
        CMainFrame* main = GetMainFrameObject();
        if (main == nullptr)
            return CommandResult::NotMine;
        // The lambda is only the maker of the window: later toggles show and hide the palette
        // already made.
        main->ToggleDrawToolWindow([main](CWnd*) { return CDrawLineTool::CreateOnFrame(main); });
        return CommandResult::Taken;
    });
    runners.Fill(DrawToolBarHighlightOff, [] {
        // The highlight can be switched off before a palette has been made; then nothing happens.
        if (CDrawLineTool* palette = CDrawLineTool::GetPalette())
            palette->SetHotBackground(false);
    });
    runners.Fill(LineSheetRunner, &RunLinePropertySheet);
    runners.Fill(LineListDialog, &ShowLineList);
    runners.Fill(GannSettingsEditor, &EditGannParameters);
    runners.Fill(AnchorPointDialog, &ShowAnchorPointDialog);
    runners.Fill(GetSettingsListBoxHooks().editLineStyle, &EditLineStyle);
}
