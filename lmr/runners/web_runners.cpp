#include "lmr/runners/web_runners.h"

#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/win_styles.h"

void RegisterWebRunners(CommandRunnerSet& runners) {
    runners.Add(kHtmlDialogCommand, [](const CommandContext&) {
        return ShowHtmlDialog(SW_SHOWNORMAL) != nullptr ? CommandResult::Taken : CommandResult::NotMine;
    });
    // "版面设置...": the properties of the frame's layout, which the page tabs rename with it.
    runners.Add(kLayoutSettingsCommand, [](const CommandContext& context) {
        auto* tabs = dynamic_cast<CTabManagerWnd*>(GetPageTabManager());
        if (tabs == nullptr || context.frame == nullptr)
            return CommandResult::NotMine;
        return tabs->EditLayoutProperties(context.frame) != 0 ? CommandResult::Taken
                                                              : CommandResult::Cancelled;
    });
}
