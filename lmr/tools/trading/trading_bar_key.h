#pragma once
// The trading bar as the rest of the program reaches it: found in the main window's bar map, made
// there by the bar factory, and shown or hidden by the title bar's F12 entry.
#include "platform/base/cstring.h"

class CControlBar;
class CDlgToolBarInfoXiaDan;
class CFrameWnd;
class CWnd;

// The bar when the main window has made it and its window lives; null otherwise.
CDlgToolBarInfoXiaDan* FindTradingBar();
// The bar made by the main window's bar factory under its id (the trading bar command's maker).
CControlBar* MakeTradingBarOnFrame(CFrameWnd* main, UINT barId);

// Logged in to trading, or the user is asked "您还未登录账号,是否先行登录"; a yes hands the login
// command to the target. True only when logged in before the question.
bool CheckTradingLogin(HWND questionOwner, CWnd* loginTarget);

// The title bar's F12 entry: a shown bar is hidden; otherwise the bar is shown (made the first time),
// a user not logged in to trading is offered the login on the active page frame, and the trading
// program is told that its bar is visible again.
void ToggleTradingBarByKey();
