#include "lmr/views/layout_design_menu.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_content.h"
#include "lmr/views/view_report.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kUnitMenuId = 26012;
constexpr DWORD kSplitViewState = 0x1000000;

const platform::MenuTableRegistrar s_unitMenu(kUnitMenuId,
                                              {{"单元操作菜单",
                                                {{kInsertCellLeftCommand, "左插入"},
                                                 {kInsertCellRightCommand, "右插入"},
                                                 {kInsertCellAboveCommand, "上插入"},
                                                 {kInsertCellBelowCommand, "下插入"},
                                                 {kDeleteCellCommand, "删除单元"},
                                                 {kZoomCellCommand, "放大/缩小单元"},
                                                 {kLockWidthCommand, "锁定宽度"},
                                                 {kLockHeightCommand, "锁定高度"},
                                                 {kLinkSettingsCommand, "联动设置..."},
                                                 {kLockCellCommand, "锁定单元"},
                                                 {kCodeLinkCommand, "代码联动"},
                                                 {kFollowQuoteListCommand, "最后页随报价列表联动"}}}});

// The pop-ups of the last menu built: they live until the next one is built.
std::vector<std::unique_ptr<CMenu>>& BuiltPopups() {
    static std::vector<std::unique_ptr<CMenu>> popups;
    return popups;
}

const platform::RestingState kBuiltPopupsState(
    "layout-design pop-ups",
    [] { return BuiltPopups().empty() ? std::string() : std::to_string(BuiltPopups().size()) + " kept"; },
    [] { BuiltPopups().clear(); });

bool SplittingAllowed() {
    const CString file = ProgramProfileFile();
    if (::GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES)
        return false;
    return ReadIniIntDefault("拆分许可", "不许可", 0, file) == 0;
}

// A pop-up of its own with the source's items.
std::unique_ptr<CMenu> CopyPopup(CMenu* source) {
    auto copy = std::make_unique<CMenu>();
    copy->CreatePopupMenu();
    for (int i = 0; i < static_cast<int>(source->GetMenuItemCount()); ++i) {
        const UINT id = source->GetMenuItemID(i);
        CString text;
        source->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        copy->AppendMenu(id == 0 ? MF_SEPARATOR : MF_STRING, id, text);
    }
    return copy;
}

} // namespace

int BuildLayoutDesignMenu(CMenu* menu, CUOView* page, int designMode) {
    if (menu == nullptr || !::IsMenu(menu->m_hMenu) || !SplittingAllowed() ||
        GetPublicData()->TestOptionBits(0, kLayoutDesignOption) == 0)
        return 0;
    if ((designMode == 0 && page == nullptr) ||
        (page != nullptr && (!page->IsSpecialMode() || page->TestState(kSplitViewState) != 0)))
        return 1;
    while (menu->GetMenuItemCount() > 0)
        menu->DeleteMenu(0, MF_BYPOSITION);
    CMenu resource;
    CMenu* units = resource.LoadMenu(kUnitMenuId) ? resource.GetSubMenu(0) : nullptr;
    BuiltPopups().clear();
    if (units != nullptr) {
        std::unique_ptr<CMenu> popup = CopyPopup(units);
        if (page != nullptr && dynamic_cast<CViewReport*>(page) == nullptr)
            for (UINT id : {kLastPageLinkCommand, kFollowQuoteListCommand, kCodeLinkCommand})
                popup->DeleteMenu(id, MF_BYCOMMAND);
        menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->m_hMenu), "窗口操作");
        BuiltPopups().push_back(std::move(popup));
    }
    // The catalogue's menu goes in as a copy: the caller's menu takes what it holds down with it. The
    // frame hands a content chosen here to its active unit.
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CopyPageContentMenu()->GetSafeHmenu()), "插入内容");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kLinkSettingsCommand, "联动设置...");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kDesignLayoutCommand, "退出设计版面");
    menu->AppendMenu(MF_STRING, kSaveLayoutCommand, "版面保存");
    menu->AppendMenu(MF_STRING, kSaveLayoutAsCommand, "版面另存为...");
    menu->AppendMenu(MF_STRING, kLayoutSettingsCommand, "版面设置...");
    return 1;
}
