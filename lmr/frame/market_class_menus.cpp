/*
 * Looks a command id up in a fixed table and rebuilds the sub-menu of an update with the markets
 * of the row found.
 */
#include "lmr/frame/market_class_menus.h"

#include "lmr/frame/market_menu.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/bourse_registry.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <iterator>

namespace {

struct MarketClassMenu {
    UINT id;
    WORD market;
    BourseCollectMode mode;
};
constexpr MarketClassMenu kMarketClassMenus[] = {
    {kStockClassesMenuCommand, 0x1000, CollectByClass},
    {kHongKongClassesMenuCommand, 0x2000, CollectByClass},
    {kForexClassesMenuCommand, 0x8000, CollectByClass},
    {kIndexFuturesMenuCommand, 0x4500, CollectByExchange},
};

const MarketClassMenu* FindMarketClassMenu(UINT id) {
    const auto it = std::find_if(std::begin(kMarketClassMenus), std::end(kMarketClassMenus),
                                 [id](const MarketClassMenu& menu) { return menu.id == id; });
    return it != std::end(kMarketClassMenus) ? &*it : nullptr;
}

} // namespace

bool IsMarketClassMenuCommand(UINT id) {
    return FindMarketClassMenu(id) != nullptr;
}

void RefillMarketClassMenu(CCmdUI* pCmdUI) {
    const MarketClassMenu* fill = FindMarketClassMenu(pCmdUI->m_nID);
    CMenu* menu = pCmdUI->m_pSubMenu;
    if (fill == nullptr || menu == nullptr)
        return;
    // Each deletion moves the next item to position 0, so the loop ends when the menu is empty.
    while (menu->DeleteMenu(0, MF_BYPOSITION)) {
    }
    // The placeholder carries the classification's own id. A sub-menu is recognised by its first
    // item's id, so the next opening finds it again and retries the fill.
    if (!BuildMarketMenu(menu, fill->market, fill->mode) || menu->GetMenuItemCount() == 0)
        menu->AppendMenu(MF_STRING | MF_GRAYED, fill->id, CommandCaption(fill->id));
    pCmdUI->Enable(TRUE);
}
