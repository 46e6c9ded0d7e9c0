#pragma once
// The windows around the pages that the page frame's window commands show and hide but that live
// in folders above it: the scrolling news bar, the favourites bar and the trading bar. There is one
// of each per process; the program installs how to reach or make each, and a command that finds
// none does nothing.
#include "platform/window/wnd.h"

#include <functional>

class CControlBar;
class CFrameWnd;

// The scrolling news bar that the first page frame puts into the status bar: the bar registers
// itself and is forgotten once its window is gone.
void SetScrollNewsBar(CWnd* bar);
CWnd* GetScrollNewsBar();

// The favourites bar: get answers the bar, made first when create is set; show shows (SW_SHOW) or
// hides (SW_HIDE) it, page -1 keeping the page it shows.
struct FavouritesBarHooks {
    std::function<CWnd*(BOOL create)> get;
    std::function<void(int page, int show, int flag)> show;
};
void SetFavouritesBarHooks(FavouritesBarHooks hooks);
CWnd* GetFavoritesToolBar(BOOL create);
void ShowFavoritesToolBar(int page, int show, int flag);

// The trading bar of the main window, bar id 4103, made around the trading container; null without
// a maker or when it cannot be made.
inline constexpr UINT kTradingBarId = 4103;
using TradingBarMaker = std::function<CControlBar*(CFrameWnd* main, UINT barId)>;
void SetTradingBarMaker(TradingBarMaker maker);
CControlBar* CreateTradingBar(CFrameWnd* main);
