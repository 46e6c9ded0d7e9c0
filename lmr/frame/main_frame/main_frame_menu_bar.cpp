// The main window's menu bar: the main menu, shown in the program's menu look, loaded afresh when a
// page frame becomes active and stripped of the market entries of market classes that have no
// markets in this installation. "FilterMenu.cfg" may hide the bar (it keeps its menu all the same)
// and removes the items it names from every menu the bar loads.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"

#include "lmr/views/menu_item_text.h"

#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

namespace {
constexpr int kQuoteMenuPosition = 1;

// The market entries that only make sense while the program knows markets of their class.
struct MarketMenuEntries {
    WORD marketClass;
    const char* captions[2];
};
constexpr MarketMenuEntries kMarketMenuEntries[] = {
    {0x4000, {"国内期货", "股指期货"}},     {0x1000, {"沪深排名", nullptr}},
    {0x5000, {"国际市场", nullptr}},        {0x8000, {"外汇市场", nullptr}},
    {0x2000, {"香港股市", "港股综合排名"}},
};

bool HasMarketsOfClass(WORD marketClass) {
    CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
    return CollectBourses(marketClass, bourses, CollectByClass) > 0;
}

// Removes the first item showing the caption, looking into the pop-ups too; false when none does.
bool RemoveMenuItemByCaption(CMenu* menu, const char* caption) {
    for (int position = 0; position < static_cast<int>(menu->GetMenuItemCount()); ++position) {
        if (MenuItemCaption(menu, position).CompareNoCase(caption) == 0) {
            menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
            return true;
        }
        if (CMenu* sub = menu->GetSubMenu(position); sub != nullptr && RemoveMenuItemByCaption(sub, caption))
            return true;
    }
    return false;
}

// "IE菜单条" 参数 of this value puts the menu bar into the HTML tool bar.
constexpr int kTopBarInPage = 5;

} // namespace

BOOL CMainFrame::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName != nullptr &&
        (menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(kMainMenuResource))) == nullptr)
        return FALSE;
    if (!CMDIFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nullptr, dwExStyle,
                              pContext)) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;
    }
    if (menu != nullptr) {
        ShowMenuBar(menu);
        FilterMainMenu(this);
    }
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext) {
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext) ||
        !LoadMenuBar(kMainMenuResource))
        return FALSE;
    FilterMainMenu(this);
    return TRUE;
}

BOOL CMainFrame::LoadMenuBar(UINT nIDResource) {
    const HMENU fresh = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
    if (fresh == nullptr)
        return FALSE;
    ShowMenuBar(fresh);
    return TRUE;
}

void CMainFrame::CreateMenuBar() {
    if (CMainFrame::TopBarMaker &&
        ReadIniIntDefault("IE菜单条", "参数", 0, FilterMenuPath()) == kTopBarInPage) {
        m_topBar = CMainFrame::TopBarMaker(this);
        if (m_topBar != nullptr) {
            RecalcLayout();
            return;
        }
    }
    CreateMenuBarIn(nullptr);
    RecalcLayout();
}

BOOL CMainFrame::CreateMenuBarIn(CWnd* parent) {
    const CString options = FilterMenuPath();
    const bool partnerBar = ReadIniIntDefault("ravo", "ravo-top", 0, options) != 0;
    const bool inBrowser = ReadIniIntDefault("选项", "菜单条是否嵌入浏览器", 0, options) == kMenuBarInBrowser;
    m_nMenuBarMode = inBrowser ? kMenuBarInBrowser : kMenuBarNormal;
    if (partnerBar || ReadIniIntDefault("选项", "是否显示菜单条", 0, options) != 0)
        m_nMenuBarMode = kMenuBarHidden;
    const CSize cell(
        ReadIniIntDefault("选项", "菜单条内单元宽度", CExtMenuControlBar::kDefaultCellWidth, options),
        ReadIniIntDefault("选项", "菜单条内单元高度", CExtMenuControlBar::kDefaultCellHeight, options));
    auto bar = std::make_unique<CExtMenuControlBar>();
    if (!bar->Create(this, MakeMenuBarHooks(m_nMenuBarMode), cell, parent))
        return FALSE;
    if (m_nMenuBarMode == kMenuBarHidden) {
        bar->SetMode(CExtMenuControlBar::kModePartner);
        bar->ShowWindow(SW_HIDE);
    }
    m_menuControlBar = std::move(bar);
    return TRUE;
}

BOOL CMainFrame::HasSkinnedTitleRow() const {
    return m_menuControlBar != nullptr && m_menuControlBar->m_hWnd != nullptr &&
           (m_menuControlBar->GetStyle() & WS_VISIBLE) != 0 && m_menuControlBar->IsTitleRow();
}

HMENU CMainFrame::GetWindowMenuPopup(HMENU) {
    return nullptr;
}

void CMainFrame::ShowMenuBar(HMENU menu) {
    const HMENU previous = m_hMenuBar;
    m_hMenuBar = menu;
    // A hidden bar leaves the frame without a menu: page frames that become active show the
    // frame's own menu.
    const HMENU shown = m_nMenuBarMode == kMenuBarHidden ? nullptr : menu;
    m_hMenuDefault = shown;
    if (m_hWndMDIClient != nullptr && shown != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(shown),
                      reinterpret_cast<LPARAM>(GetWindowMenuPopup(shown)));
    else
        ::SetMenu(m_hWnd, shown);
    if (previous != nullptr && previous != menu && ::IsMenu(previous))
        ::DestroyMenu(previous);
    DrawMenuBar();
}

int CMainFrame::PruneMarketMenus(UINT) {
    // The menu comes afresh from its table: the installation's filter applies to it again.
    if (LoadMenuBar(kMainMenuResource))
        FilterMainMenuItems(this);
    CMenu* bar = GetMenuBarMenu();
    CMenu* quotes = bar != nullptr ? bar->GetSubMenu(kQuoteMenuPosition) : nullptr;
    if (quotes != nullptr)
        for (const MarketMenuEntries& entries : kMarketMenuEntries)
            if (!HasMarketsOfClass(entries.marketClass))
                for (const char* caption : entries.captions)
                    if (caption != nullptr)
                        RemoveMenuItemByCaption(quotes, caption);
    DrawMenuBar();
    return 1;
}
