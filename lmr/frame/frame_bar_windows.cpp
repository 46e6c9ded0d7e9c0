#include "lmr/frame/frame_bar_windows.h"

#include "platform/window/control_bar.h"
#include "platform/window/window_api.h"

namespace {

struct ScrollNewsBarSlot {
    CWnd* bar = nullptr;
    HWND handle = nullptr;
};

ScrollNewsBarSlot& NewsBarSlot() {
    static ScrollNewsBarSlot slot;
    return slot;
}

FavouritesBarHooks& FavouritesHooks() {
    static FavouritesBarHooks hooks;
    return hooks;
}

TradingBarMaker& TradingMaker() {
    static TradingBarMaker maker;
    return maker;
}

} // namespace

void SetScrollNewsBar(CWnd* bar) {
    NewsBarSlot() = {bar, bar != nullptr ? bar->m_hWnd : nullptr};
}

CWnd* GetScrollNewsBar() {
    const ScrollNewsBarSlot& slot = NewsBarSlot();
    if (slot.bar == nullptr || slot.handle == nullptr || !::IsWindow(slot.handle))
        return nullptr;
    return slot.bar;
}

void SetFavouritesBarHooks(FavouritesBarHooks hooks) {
    FavouritesHooks() = std::move(hooks);
}

CWnd* GetFavoritesToolBar(BOOL create) {
    const FavouritesBarHooks& hooks = FavouritesHooks();
    return hooks.get ? hooks.get(create) : nullptr;
}

void ShowFavoritesToolBar(int page, int show, int flag) {
    if (const FavouritesBarHooks& hooks = FavouritesHooks(); hooks.show)
        hooks.show(page, show, flag);
}

void SetTradingBarMaker(TradingBarMaker maker) {
    TradingMaker() = std::move(maker);
}

CControlBar* CreateTradingBar(CFrameWnd* main) {
    const TradingBarMaker& maker = TradingMaker();
    return maker && main != nullptr ? maker(main, kTradingBarId) : nullptr;
}
