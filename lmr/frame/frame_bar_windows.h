#pragma once
// The windows around the pages that the page frame's window commands show and hide but that live
// in folders above it: the scrolling news bar, the favourites bar and the trading bar. There is one
// of each per process. The news bar registers itself; the other two are made by what the runners of
// their commands hand over, so their commands show greyed until a runner is registered.
#include "lmr/services/service_slot.h"
#include "lmr/views/command_runners.h"

#include "platform/controls/tree_view.h"
#include "platform/window/wnd.h"

#include <functional>

class CControlBar;
class CFrameWnd;

// The scrolling news bar that the first page frame makes (CUOChildFrame::NewsBarMaker): the bar
// registers itself and is forgotten once its window is gone.
void SetScrollNewsBar(CWnd* bar);
CWnd* GetScrollNewsBar();

// The favourites bar: the runner of the favourites command hands over how to make it and how to show
// it (page -1 keeps the page it shows). The first use makes it, later uses hide a visible bar and
// show a hidden one; the frame keeps the bar it made. Taken; NotMine when no bar can be made.
struct FavouritesBar {
    std::function<CWnd*()> make;
    std::function<void(int page, int show, int flag)> show;
};
CommandResult ToggleFavouritesBar(const FavouritesBar& favourites);
// The bar made, null before and after its window went.
CWnd* GetFavouritesBar();
// A double click on the favourites bar's user-blocks node (item data 241, or 242 for the groups)
// has the bar list the user's blocks under it afresh; the bar's owner fills how.
inline ServiceSlot<int(CTreeCtrl* tree, int mode, HTREEITEM node)> FavouritesUserBlocksFiller{
    "FavouritesUserBlocksFiller"};
// 0 while nothing fills the slot.
int FillFavouritesUserBlocks(CTreeCtrl* tree, int mode, HTREEITEM node);

// The trading bar of the main window, bar id 4103, made around the trading container by the maker
// that the trading bar command's runner hands over: made and shown the first time, then shown or
// hidden in turn; the state is kept for the next start. Taken; NotMine without a main window or when
// no bar can be made.
inline constexpr UINT kTradingBarId = 4103;
using TradingBarMaker = std::function<CControlBar*(CFrameWnd* main, UINT barId)>;
CommandResult ToggleTradingBar(const TradingBarMaker& maker);
// After the login: a trading bar that was shown when the program last ended is made again, hidden,
// so that the trading program is running by the time the user shows it.
void PrepareTradingBarAtStart();
// A login taken: an existing trading bar refreshes its program; without one, as at the start.
void PrepareTradingBarAfterLogin();
