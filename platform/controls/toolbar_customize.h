#pragma once
// The tool bar's customise dialog (TB_CUSTOMIZE): the buttons the parent offers on the left, the
// buttons on the bar on the right, with Add, Remove, Move up, Move down, Reset and Close. The parent
// is asked along the way with TBN_BEGINADJUST, TBN_INITCUSTOMIZE, TBN_QUERYINSERT, TBN_QUERYDELETE,
// TBN_GETBUTTONINFO, TBN_TOOLBARCHANGE, TBN_RESET, TBN_CUSTHELP and TBN_ENDADJUST.
//
// Code that extends the dialog may subclass its window and draw the two owner-drawn lists itself.
// The item data of a list entry: the low word is the button's image (-1 for none); the high word
// is the button's position among the offered buttons, or kCustomizeSeparator for a separator, with
// kCustomizeFixed added (the position then cut to its low 8 bits) when the bar's owner does not let
// the entry be removed.
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"

namespace platform {

// The dialog's template id, as the modal-answer hook sees it.
constexpr UINT kToolbarCustomizeDialog = 0xF201;

enum : int {
    kCustomizeAvailableList = 201,
    kCustomizeReset = 202,
    kCustomizeCurrentList = 203,
    kCustomizeRemove = 204,
    kCustomizeHelp = 205,
    kCustomizeMoveUp = 206,
    kCustomizeMoveDown = 207,
    kCustomizeAdd = 208,
};

enum : WORD {
    kCustomizeSeparator = 0x2000,
    kCustomizeFixed = 0x4000,
};

// A button the bar's owner offers (TBN_GETBUTTONINFO), with its text.
struct OfferedButton {
    TBBUTTON button;
    std::string text;
};

// The buttons now on the bar, and putting others in their place.
std::vector<TBBUTTON> ToolbarButtons(HWND toolbar);
void ReplaceToolbarButtons(HWND toolbar, const std::vector<TBBUTTON>& buttons);

// Asks the owner for every button it offers, in its order, until it answers that there are no more.
std::vector<OfferedButton> AskOfferedButtons(HWND toolbar, HWND owner);

// Runs the customise dialog of the tool bar modally; `owner` receives the notifications.
void RunToolbarCustomize(HWND toolbar, HWND owner);

} // namespace platform
