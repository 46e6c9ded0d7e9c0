#pragma once
// The program's own look of pop-up menus: a light gutter with the command's tool-bar icon or check
// mark, a near-white body, a framed pale highlight, bold default items, right-aligned shortcuts and
// thin separators, all tinted from the system's button-face and highlight colours. A window that
// wants the look marks itself and passes its four menu messages here; converted items become
// owner-drawn and their texts and icons live in process-wide maps.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/image_list.h"
#include "platform/window/menu_api.h"
#include "platform/window/owner_draw.h"

#include <functional>

// The image of an item: an image list and an index, -1 (or no list) for none.
struct CImgDesc {
    HIMAGELIST imageList = nullptr;
    int index = -1;
};

// One item as read for measuring and painting: its state, id, sub-menu, type and data, with the
// text and image the maps keep for it.
class CMenuItemInfoXP {
public:
    CMenuItemInfoXP(HMENU menu, UINT item, bool byPosition);

    bool IsSeparator() const { return (info.fType & MFT_SEPARATOR) != 0; }
    bool IsChecked() const { return (info.fState & MFS_CHECKED) != 0; }
    bool IsRadioCheck() const { return (info.fType & MFT_RADIOCHECK) != 0; }
    bool IsDisabled() const { return (info.fState & MFS_GRAYED) == MFS_GRAYED; }
    bool IsDefault() const { return (info.fState & MFS_DEFAULT) != 0; }
    bool HasImage() const { return image.imageList != nullptr && image.index != -1; }

    // The text before the first tab, and its length.
    int GetCaption(CString& out) const;
    // The text after the first tab (empty without one), and its length.
    int GetShortcut(CString& out) const;
    // Widths in pixels on the context, bold for the default item; 0 for a separator.
    int GetCaptionWidth(CDC* dc) const;
    int GetShortcutWidth(CDC* dc) const;
    void Draw(CDC* dc, const CRect& rect, bool selected, bool hot, bool inactive, bool noAccelCues) const;

    MENUITEMINFO info{};
    CString text;
    CImgDesc image;
};

class CMenuXP {
public:
    // The window property that marks a window whose menus take the look.
    static constexpr const char* kWindowMark = "XPWndProp_MenuXP";

    static void SetXPLook(HWND window, bool on);
    static bool IsXPLook(HWND window);
    // Converts the menu's items to owner-drawn ones (once) and writes every item's measurements.
    static void OnInitMenuPopup(HMENU menu, bool enabled);
    static void OnMeasureItem(MEASUREITEMSTRUCT* item);
    // True when the item was painted.
    static bool OnDrawItem(DRAWITEMSTRUCT* item);
    static bool IsOwnerDrawMenu(HMENU menu);
    // The item whose caption has the character as mnemonic, to be run; 0 when none.
    static LRESULT OnMenuChar(HMENU menu, UINT character, UINT flags);

    // WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR: the menu messages a window with
    // the look passes here.
    static bool IsMenuMessage(UINT message);
    // One of them for the window: its own handling (byDefault) where the look leaves the message to
    // it, the look's part for its menus.
    static LRESULT RouteMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    const std::function<LRESULT()>& byDefault);
};
