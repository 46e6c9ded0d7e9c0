#pragma once
// Small program-wide functions that page frames, views, dialogs and the embedded pages share:
// finding the view of a window, the market of the active page's instrument, the pre-market minute,
// placing a window on the main window, the error prompt.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;
class CUOBaseView;
class CUOView;
struct StockLinkParam;

inline constexpr WORD kMarketClassMask = 0xF000;
inline constexpr int kAnyPageId = -1;
// The page id whose links keep to one market class.
inline constexpr int kSameClassPageId = 4096;
inline constexpr WORD kNoCodeMarketClass = 0x1000;
inline constexpr WORD kPreMarketDescriptor = 0x1100;
inline constexpr size_t kPreMarketMinuteOffset = 70;
// The page frame shows the text of an error prompt record sent with this code.
inline constexpr WPARAM kErrorPromptCode = 8;

// With a parent: its first child when that is a base view. Otherwise the window below the first
// frame window up from the window, when that is a base view; null when none.
CUOBaseView* FindBaseViewOfWindow(CWnd* parent, CWnd* window);
// A page id other than -1 as it is; for -1 the market class of the active page's instrument: 0
// without a page frame, 0x1000 without a page or instrument.
int GetActiveCodeMarket(int pageId, int unused);
// FALSE only for page 4096 with a view and a link whose instruments' market classes differ (or a
// view without an instrument).
BOOL IsSameMarketClass(CUOView* view, int pageId, const StockLinkParam* link);
// Whether the local time of day lies before the minute the Shanghai descriptor keeps at offset 70;
// FALSE without that descriptor.
BOOL IsBeforeMarketMinute();
// TRUE with no foreground window or the main window in front.
BOOL IsMainFrameForeground();
// 0: the window's corner on the main window's top-left corner; 1: centred on it; 2: its corner on
// the main window's bottom-right corner. Size and order stay.
void PlaceWindowOnMainFrame(CWnd* window, int where);
// The text in a message box without a page frame (0); else the active frame shows it as an error
// prompt (1).
BOOL ShowErrorPrompt(LPCSTR text);
// The real-time quotes request of the instruments the alarm list watches, appended with its size;
// nothing without the list or without an instrument the stock tables know. Answers 0.
int RequestQuotesForWindowCodes(std::vector<std::vector<BYTE>>* requests, std::vector<int>* sizes);
// Answers 1; called before many windows are made.
int NoOpHook(int a, int b);
