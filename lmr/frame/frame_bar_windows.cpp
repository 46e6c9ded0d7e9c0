/*
 * Toggles the favourites and trading bars and remembers the news and favourites bars. Those two
 * sit in static slots whose window is checked at each read, so a bar that has gone reads as null
 * and a toggle makes it again. The trading bar is looked up in the main window instead, and its
 * shown state goes through the ini file from ToggleTradingBar to PrepareTradingBarAtStart.
 */
#include "lmr/frame/frame_bar_windows.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/ext_control_bar_zov.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include "platform/base/resting_state.h"
#include "platform/window/control_bar.h"
#include "platform/window/window_api.h"

namespace {

// The handle is kept beside the pointer so that a bar can be checked without touching an object
// that may be deleted.
struct BarSlot {
    CWnd* bar = nullptr;
    HWND handle = nullptr;
};

BarSlot& NewsBarSlot() {
    static BarSlot slot;
    return slot;
}

BarSlot& FavouritesBarSlot() {
    static BarSlot slot;
    return slot;
}

CWnd* LiveWindow(const BarSlot& slot) {
    if (slot.bar == nullptr || slot.handle == nullptr || !::IsWindow(slot.handle))
        return nullptr;
    return slot.bar;
}

const platform::RestingState kBarWindowsState(
    "bars around the pages",
    [] {
        return LiveWindow(NewsBarSlot()) != nullptr || LiveWindow(FavouritesBarSlot()) != nullptr
                   ? std::string("a news or favourites bar is known")
                   : std::string();
    },
    [] {
        NewsBarSlot() = {};
        FavouritesBarSlot() = {};
    });

} // namespace

void SetScrollNewsBar(CWnd* bar) {
    NewsBarSlot() = {bar, bar != nullptr ? bar->m_hWnd : nullptr};
}

CWnd* GetScrollNewsBar() {
    return LiveWindow(NewsBarSlot());
}

CWnd* GetFavouritesBar() {
    return LiveWindow(FavouritesBarSlot());
}

int FillFavouritesUserBlocks(CTreeCtrl* tree, int mode, HTREEITEM node) {
    return FavouritesUserBlocksFiller ? FavouritesUserBlocksFiller(tree, mode, node) : 0;
}

CommandResult ToggleFavouritesBar(const FavouritesBar& favourites) {
    CWnd* existing = GetFavouritesBar();
    CWnd* bar = existing != nullptr ? existing : (favourites.make ? favourites.make() : nullptr);
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return CommandResult::NotMine;
    FavouritesBarSlot() = {bar, bar->m_hWnd};
    // Only a bar that existed before this call can be hidden; one just made is shown even if its
    // window is already visible.
    const bool hide = existing != nullptr && existing->IsWindowVisible();
    if (favourites.show)
        favourites.show(-1, hide ? SW_HIDE : SW_SHOW, 1);
    return CommandResult::Taken;
}

CommandResult ToggleTradingBar(const TradingBarMaker& maker) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return CommandResult::NotMine;
    // The bar factory's bars sit in the frame's bar map rather than in its list of bars.
    CControlBar* known = FindControlBar(main->GetBarMap(), static_cast<WORD>(kTradingBarId));
    CControlBar* bar = HasLiveWindow(known) ? known : main->GetControlBar(kTradingBarId);
    // Decided before the maker runs, so a missing bar counts as hidden and is shown once made.
    const bool show = bar == nullptr || !bar->IsWindowVisible();
    // The maker's result is assigned inside the condition: an empty maker or a null bar ends the
    // command before the ini entry is written.
    if (bar == nullptr && (!maker || (bar = maker(main, kTradingBarId)) == nullptr))
        return CommandResult::NotMine;
    main->ShowControlBar(bar, show, FALSE);
    WriteIniInt("选项", "是否显示交易框", show ? 1 : 0, FilterMenuPath());
    return CommandResult::Taken;
}

void PrepareTradingBarAtStart() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr ||
        ReadIniIntDefault("选项", "是否显示交易框", 0, FilterMenuPath()) == 0)
        return;
    const WORD id = static_cast<WORD>(kTradingBarId);
    if (HasLiveWindow(FindControlBar(main->GetBarMap(), id)))
        return;
    if (CControlBar* bar = CreateControlBar(main->GetBarMap(), main, nullptr, id))
        main->ShowControlBar(bar, FALSE, FALSE);
}

void PrepareTradingBarAfterLogin() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    // The cast gives null for no bar and for a bar of another class. The latter then reaches
    // PrepareTradingBarAtStart, which makes no second bar while a live one holds the id.
    auto* bar =
        dynamic_cast<CExtControlBarZov*>(FindControlBar(main->GetBarMap(), static_cast<WORD>(kTradingBarId)));
    if (HasLiveWindow(bar))
        bar->ShowTradingProgram();
    else
        PrepareTradingBarAtStart();
}
