#pragma once
// Small constant tables read by position: the menus the keyboard templates search for commands, the
// market classes that root the tab-property tree, the tab of the HTML dialog and the caption of the
// indicator choice.
#include <cstdint>

#include "platform/base/win_types.h"

struct KeyboardTemplateMenu {
    DWORD menuResource;
    const char* name;
};
inline constexpr int kKeyboardTemplateMenuCount = 9;
extern const KeyboardTemplateMenu KeyboardTemplateMenus[kKeyboardTemplateMenuCount];

// The market class word (bits 12 to 15 of the market word) is held as a signed 16-bit value.
inline constexpr int kMarketClassRootCount = 5;
extern const char* const MarketClassRootNames[kMarketClassRootCount];
extern const int16_t MarketClassRootWords[kMarketClassRootCount];
// The item data of a root in the tab-property tree: its class word extended with its sign.
int32_t MarketClassRootItemData(int position);
// The market class back from such item data: its low 16 bits.
WORD MarketClassOfItemData(int32_t itemData);
// Whether a tree root's text is one of the class names (the add command refuses those roots).
bool IsMarketClassRootName(const char* text);

// Flags 0x0040 and 0x0100 together: the target is the number of one of the program's HTML resources.
inline constexpr WORD kHtmlTabTargetIsResource = 0x0040 | 0x0100;
struct HtmlDialogTab {
    WORD flags;
    const char* caption;
    const char* target;
};
inline constexpr int kHtmlDialogTabCount = 1;
extern const HtmlDialogTab HtmlDialogTabs[kHtmlDialogTabCount];

extern const char* const IndicatorChoiceCaption;
