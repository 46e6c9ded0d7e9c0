#include "lmr/views/report_menu.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <vector>

namespace {

using platform::MenuTableItem;

constexpr char kColumnSettingsText[] = "设置显示字段...";

// A pop-up's state carries its item count in its high bits, so only a plain item is asked.
bool IsSeparator(CMenu* menu, UINT position) {
    return menu->GetSubMenu(static_cast<int>(position)) == nullptr &&
           (menu->GetMenuState(position, MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// Every report menu offers the same: the row's instrument in the other pages, the own selection and
// the blocks, the list's order, the columns and the memo.
std::vector<MenuTableItem> ReportMenuItems() {
    return {{kEscapeCommand, "返回\tEsc"},
            MenuTableItem::Separator(),
            {kTrendPageCommand, "分时走势"},
            {kTechAnalysisCommand, "技术分析"},
            {kCompanyInfoCommand, "个股资料\tF10"},
            MenuTableItem::Separator(),
            {kToggleSelfSelectedCommand, "加入到自选板块\tIns"},
            MenuTableItem("加入到板块", {}),
            {kAddToBlockCommand, "加入到板块...\tCtrl+Z"},
            MenuTableItem::Separator(),
            {kRemoveFromSelfSelectCommand, "从自选中删除\tDelete"},
            {kMoveToFrontCommand, "移到最前"},
            {kMoveToEndCommand, "移到最后"},
            {kCreateBlockCommand, "创建板块"},
            {kManageBlocksCommand, "管理板块"},
            {kBlockManagerCommand, "选择板块"},
            {kSaveAsBlockCommand, "另存为自建板块"},
            {kBatchAddToBlockCommand, "批量加入自选..."},
            MenuTableItem::Separator(),
            {kGridFieldsCommand, kColumnSettingsText},
            {kMemoCommand, "备忘录..."},
            MenuTableItem::Separator(),
            {kFullScreenCommand, "全屏显示\tALT+ENTER"}};
}

struct ReportMenuRegistrar {
    ReportMenuRegistrar() {
        for (const unsigned id : {kReportMenu, kSideReportMenu, kFinanceReportMenu}) {
            MenuTableItem popup("报价", {});
            popup.items = ReportMenuItems();
            platform::RegisterMenuTable(id, {popup});
        }
    }
};
const ReportMenuRegistrar kReportMenus;

} // namespace

void DropReportListItems(CMenu* menu) {
    if (menu == nullptr)
        return;
    const int columns = FindMenuItemText(menu, kColumnSettingsText, true, false);
    if (columns > 0 && IsSeparator(menu, static_cast<UINT>(columns - 1)))
        menu->DeleteMenu(static_cast<UINT>(columns - 1), MF_BYPOSITION);
    menu->DeleteMenu(kBatchAddToBlockCommand, MF_BYCOMMAND);
    menu->DeleteMenu(kGridFieldsCommand, MF_BYCOMMAND);
}

void DropDoubleSeparators(CMenu* menu) {
    if (menu == nullptr)
        return;
    for (UINT i = menu->GetMenuItemCount(); i-- > 1;)
        if (IsSeparator(menu, i) && IsSeparator(menu, i - 1))
            menu->DeleteMenu(i, MF_BYPOSITION);
}
