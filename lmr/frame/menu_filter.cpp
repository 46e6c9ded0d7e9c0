#include "lmr/frame/menu_filter.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "platform/base/file_functions.h"
#include "platform/controls/toolbar_control.h"
#include "platform/window/control_bar.h"
#include "platform/window/menu.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kMainMenuSection[] = "主菜单";
constexpr char kToolBarSection[] = "工具条";
constexpr char kMarketMenuSection[] = "市场菜单";

bool FilterFileExists() {
    return ::GetFileAttributes(FilterMenuPath()) != INVALID_FILE_ATTRIBUTES;
}

CStringArray KeysOf(const char* section) {
    CStringArray keys;
    ReadIniKeyNames(section, keys, FilterMenuPath());
    return keys;
}

WORD HexWord(const CString& text) {
    return static_cast<WORD>(std::strtoul(text, nullptr, 16));
}

// One key of [市场菜单]: its market's descriptor, the kinds it keeps and whether it names the whole
// market.
struct MarketFilterKey {
    CUOBourseInfo* bourse;
    WORD market;
    std::set<WORD> keep;
    bool whole;

    bool Hides(WORD kind) const { return keep.count(kind) == 0 && (whole || kind == market); }
};

std::vector<MarketFilterKey> ReadMarketFilterKeys() {
    std::vector<MarketFilterKey> filter;
    const CStringArray keys = KeysOf(kMarketMenuSection);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        const WORD market = HexWord(keys[k]);
        CUOBourseInfo* bourse = market != 0 ? GetBourseInfo(market) : nullptr;
        if (bourse == nullptr)
            continue;
        MarketFilterKey key{bourse, market, {}, (market & 0x000F) == 0};
        const CString value = ReadIniText(kMarketMenuSection, keys[k], "", FilterMenuPath());
        for (int at = 0; at >= 0 && at <= value.GetLength();) {
            const int comma = value.Find(',', at);
            const CString item = value.Mid(at, (comma < 0 ? value.GetLength() : comma) - at);
            if (!item.IsEmpty())
                key.keep.insert(HexWord(item));
            at = comma < 0 ? -1 : comma + 1;
        }
        filter.push_back(std::move(key));
    }
    return filter;
}

// The button bar inside the main tool bar's docking bar; null without either.
CToolBarCtrl* MainToolBarButtons(CMainFrame* frame) {
    CControlBar* bar =
        frame != nullptr && frame->m_hWnd != nullptr ? frame->GetControlBar(kMainToolBarCommand) : nullptr;
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return nullptr;
    if (auto* buttons = dynamic_cast<CToolBarCtrl*>(bar))
        return buttons;
    for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* buttons = dynamic_cast<CToolBarCtrl*>(CWnd::FromHandlePermanent(child)))
            return buttons;
    return nullptr;
}

} // namespace

CString FilterMenuPath() {
    return GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
}

CString ReadStartPageChoice() {
    return ReadIniText("启动首页", "定制页面", "", FilterMenuPath());
}

int RemoveMenuItemByText(const CString& text, int position, CMenu* menu) {
    if (menu == nullptr)
        if (CMainFrame* frame = GetMainFrameObject())
            menu = frame->GetMenuBarMenu();
    if (menu == nullptr || menu->m_hMenu == nullptr || position < 0 ||
        position >= static_cast<int>(menu->GetMenuItemCount()))
        return 0;
    CMenu* popup = menu->GetSubMenu(position);
    if (popup == nullptr)
        return 0;
    for (int i = 0; i < static_cast<int>(popup->GetMenuItemCount()); ++i) {
        if (popup->GetSubMenu(i) != nullptr)
            RemoveMenuItemByText(text, i, popup);
        if (MenuItemText(popup, i).CompareNoCase(text) == 0) {
            popup->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
            return 1;
        }
    }
    return 0;
}

int FilterMainMenuItems(CMainFrame* frame) {
    if (frame == nullptr || !FilterFileExists())
        return 0;
    const CStringArray keys = KeysOf(kMainMenuSection);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        const CString value = ReadIniText(kMainMenuSection, keys[k], "", FilterMenuPath());
        RemoveMenuItemByText(keys[k], std::atoi(value), frame->GetMenuBarMenu());
    }
    if (frame->m_hWnd != nullptr)
        frame->DrawMenuBar();
    return 1;
}

int FilterMainMenu(CMainFrame* frame) {
    if (FilterMainMenuItems(frame) == 0)
        return 0;
    FilterMarketMenus();
    FilterToolBar(frame);
    return 1;
}

int FilterToolBar(CMainFrame* frame) {
    CToolBarCtrl* buttons = MainToolBarButtons(frame);
    if (buttons == nullptr || !FilterFileExists())
        return 0;
    const CStringArray keys = KeysOf(kToolBarSection);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        const int id = std::atoi(keys[k]);
        const int index = id > 0 ? static_cast<int>(buttons->CommandToIndex(static_cast<UINT>(id))) : -1;
        if (index >= 0)
            buttons->DeleteButton(index);
    }
    return 1;
}

int FilterMarketMenus() {
    if (!FilterFileExists())
        return 0;
    for (const MarketFilterKey& key : ReadMarketFilterKeys()) {
        for (int j = 0; j < key.bourse->kindCount && j < kMaxMarketKinds; ++j) {
            MarketKindEntry& kind = key.bourse->kinds[j];
            if (!key.Hides(kind.market))
                continue;
            // The menus read the kind's name from either table.
            std::memset(kind.name, 0, sizeof kind.name);
            std::memset(key.bourse->kindNames[j], 0, sizeof key.bourse->kindNames[j]);
            kind.stockCount = 0;
        }
        if (key.whole)
            key.bourse->ClearIndexes();
    }
    return 1;
}

std::set<WORD> ReadHiddenMarketKinds() {
    std::set<WORD> hidden;
    for (const MarketFilterKey& key : ReadMarketFilterKeys())
        for (int j = 0; j < key.bourse->kindCount && j < kMaxMarketKinds; ++j)
            if (key.Hides(key.bourse->kinds[j].market))
                hidden.insert(key.bourse->kinds[j].market);
    return hidden;
}
