#include "lmr/tables/hyper_menu_items.h"

#include "common/controls/zov_menu.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"

namespace {
constexpr UINT kHyperCommandRow = MF_BYPOSITION;
constexpr UINT kHyperSeparatorRow = MF_SEPARATOR;
constexpr HyperMenuItem kHyperSeparator = {"", 0, kHyperSeparatorRow};
} // namespace

const HyperMenuItem ParagraphMenuItems[kParagraphMenuItemCount] = {{"段落", 4115, kHyperCommandRow}};

const HyperMenuItem TableMenuItems[kTableMenuItemCount] = {
    {"插入表格\tCtrl + T", 4098, kHyperCommandRow},
    {"表格属性", 4099, kHyperCommandRow},
    kHyperSeparator,
    {"向上添加行", 4100, kHyperCommandRow},
    {"向下添加行", 4101, kHyperCommandRow},
    {"向左添加列", 4102, kHyperCommandRow},
    {"向右添加列", 4103, kHyperCommandRow},
    kHyperSeparator,
    {"删除当前行", 4104, kHyperCommandRow},
    {"删除当前列", 4105, kHyperCommandRow},
    kHyperSeparator,
    {"拆分单元格", 4106, kHyperCommandRow},
    {"合并单元格", 4107, kHyperCommandRow},
    kHyperSeparator,
    {"表格背景色", kHyperTableBackgroundCommand, kHyperCommandRow},
};

const HyperMenuItem RuleMenuItems[kRuleMenuItemCount] = {
    {"插入分割线", 4096, kHyperCommandRow},
    {"分割线属性", 4097, kHyperCommandRow},
};

const HyperMenuItem EditMenuItems[kEditMenuItemCount] = {
    {"打开", 32, kHyperCommandRow},
    {"加载", 4110, kHyperCommandRow},
    {"保存", 33, kHyperCommandRow},
    {"清空", 4109, kHyperCommandRow},
    kHyperSeparator,
    {"剪切", 34, kHyperCommandRow},
    {"复制", 35, kHyperCommandRow},
    {"粘贴", 36, kHyperCommandRow},
    kHyperSeparator,
    {"恢复", 31, kHyperCommandRow},
    {"撤销", 30, kHyperCommandRow},
    kHyperSeparator,
    {"颜色设置", 4111, kHyperCommandRow},
};

const HyperMenuItem BrowseMenuItems[kBrowseMenuItemCount] = {
    {"向后", 4113, kHyperCommandRow},
    {"向前", 4114, kHyperCommandRow},
};

UINT ShowHyperMenu(const HyperMenuItem* items, int count, CWnd* owner) {
    CZovMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    // Every row goes at the end; a separator's flags say nothing of the position, and read as a
    // position by command they would name no item and the separator would be lost.
    for (int i = 0; items && i < count; ++i) {
        menu.InsertItem(menu.GetMenuItemCount(), items[i].menuFlags | MF_BYPOSITION,
                        static_cast<int>(items[i].commandCode), items[i].caption);
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    const BOOL chosen =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                            cursor.x, cursor.y, owner);
    menu.DestroyMenu();
    return static_cast<UINT>(chosen);
}
