#pragma once
// How menus look: the sizes of pop-up items and menu-bar items, and their painting in a plain flat
// style. Owner-drawn items are measured and painted by their owner window.
#include <vector>

#include "platform/window/menu_store.h"

namespace platform {

// Pixels between a pop-up window's edge and its items.
constexpr int kMenuFrame = 3;

struct PopupLayout {
    SIZE size{};                 // of the whole pop-up window
    std::vector<RECT> items;     // in the window's client coordinates
    std::vector<LONG> barBreaks; // x of the lines between columns that MF_MENUBARBREAK starts
};

// Asks the owner for owner-drawn sizes (WM_MEASUREITEM); columns start at MF_MENUBREAK and
// MF_MENUBARBREAK items.
PopupLayout LayoutPopup(HWND owner, HMENU menu, const std::vector<MenuItem>& items);
// The menu whose owner-drawn item the calling thread is asking its owner to measure, since
// WM_MEASUREITEM carries no menu handle; null outside such a request.
HMENU MenuBeingMeasured();
void PaintPopup(HDC dc, HWND owner, HMENU menu, const std::vector<MenuItem>& items, const PopupLayout& layout,
                int selected);

// Menu-bar items laid out left to right in bar (window coordinates of the bar's window).
std::vector<RECT> LayoutMenuBar(const std::vector<MenuItem>& items, const RECT& bar);
void PaintMenuBarItems(HDC dc, HWND owner, HMENU menu, const RECT& bar, int hot);

// The position of the item whose text has c as its mnemonic ("&c", without regard to ASCII case),
// searching after position `after` and wrapping; all matches counted in *count. -1 when none.
int FindMnemonic(const std::vector<MenuItem>& items, UINT c, int after, int* count);

} // namespace platform
