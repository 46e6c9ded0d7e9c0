#pragma once
// The pop-up menus of the rich-text editor's tool bar: constant tables of rows, and the call that
// shows one at the cursor and gives back the chosen command.
#include "platform/base/win_types.h"

class CWnd;

struct HyperMenuItem {
    const char* caption; // empty for a separator
    UINT commandCode;    // 0 for a separator
    UINT menuFlags;      // given unchanged to the menu insertion
};

inline constexpr int kParagraphMenuItemCount = 1;
inline constexpr int kTableMenuItemCount = 15;
inline constexpr int kRuleMenuItemCount = 2;
inline constexpr int kEditMenuItemCount = 13;
inline constexpr int kBrowseMenuItemCount = 2;
extern const HyperMenuItem ParagraphMenuItems[kParagraphMenuItemCount];
extern const HyperMenuItem TableMenuItems[kTableMenuItemCount];
extern const HyperMenuItem RuleMenuItems[kRuleMenuItemCount];
extern const HyperMenuItem EditMenuItems[kEditMenuItemCount];
extern const HyperMenuItem BrowseMenuItems[kBrowseMenuItemCount];

// The cell-background row of the table menu: the tool bar opens its colour palette for it.
inline constexpr UINT kHyperTableBackgroundCommand = 4108;

// Tracks the rows as a pop-up at the cursor. The chosen row's code, or 0 when the user cancels or
// there are no rows; no command message is posted to any window.
UINT ShowHyperMenu(const HyperMenuItem* items, int count, CWnd* owner);
