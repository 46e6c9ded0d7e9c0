#include "lmr/runners/web_runners.h"

#include "lmr/frame/menu_filter.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "platform/base/file_functions.h"
#include "platform/window/win_styles.h"

namespace {

// The page the right-hand panel's web tab shows: a web address, or a file of the program folder.
// The address comes from a settings file the user may edit, so nothing else is loaded.
CString RightSmallWebPageAddress() {
    CString address = ReadIniText("选项", "右边小图htm", "right.htm", FilterMenuPath());
    address.Trim();
    if (IsOpenableWebAddress(address))
        return address;
    if (IsPathBelowFolder(address)) {
        const CString file = GetAppPath() + address;
        if (::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES)
            return file;
        return "";
    }
    WriteRunLog("右边小图htm: 不是网址, 也不是程序目录下的文件, 未打开");
    return "";
}

CommandResult MakeRightSmallWebPage(const CommandContext& context) {
    if (context.page == nullptr || !::IsWindow(context.page->m_hWnd))
        return CommandResult::NotMine;
    auto* view = new CUOHtmlView;
    view->m_pOwner = context.page;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), context.page,
                      CViewCutPage::kRightSmallWebPageId)) {
        delete view;
        return CommandResult::NotMine;
    }
    view->m_homeAddress = RightSmallWebPageAddress();
    view->OnInitialUpdate();
    // The panel places it in its tab area.
    view->MoveWindow(CRect(0, 0, 0, 0), TRUE);
    return CommandResult::Taken;
}

} // namespace

void RegisterWebRunners(CommandRunnerSet& runners) {
    runners.Add(kHtmlDialogCommand, [](const CommandContext&) {
        return ShowHtmlDialog(SW_SHOWNORMAL) != nullptr ? CommandResult::Taken : CommandResult::NotMine;
    });
    // "版面设置...": the properties of the frame's layout, which the page tabs rename with it.
    runners.Add(kLayoutSettingsCommand, [](const CommandContext& context) {
        auto* tabs = dynamic_cast<CTabManagerWnd*>(PageTabs.Get());
        if (tabs == nullptr || context.frame == nullptr)
            return CommandResult::NotMine;
        return tabs->EditLayoutProperties(context.frame) != 0 ? CommandResult::Taken
                                                              : CommandResult::Cancelled;
    });
    runners.Add(CViewCutPage::kRightSmallWebPageId, &MakeRightSmallWebPage);
}
