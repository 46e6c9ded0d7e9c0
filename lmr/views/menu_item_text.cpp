#include "lmr/views/menu_item_text.h"

#include "common/controls/menu_xp.h"
#include "common/controls/zov_menu.h"
#include "platform/window/menu.h"

#include <cctype>

namespace {
// Latin letters folded to lower case; the two bytes of a Chinese character stay as they are, since
// a trailing byte may look like a letter.
CString MenuTextFolded(const CString& text) {
    CString folded = text;
    for (int i = 0; i < folded.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 0x80)
            ++i;
        else
            folded.SetAt(i, static_cast<char>(std::tolower(byte)));
    }
    return folded;
}

bool MenuItemCaptionMatches(const CString& caption, const CString& text, bool exact) {
    const CString foldedCaption = MenuTextFolded(caption);
    const CString foldedText = MenuTextFolded(text);
    return exact ? foldedCaption == foldedText : foldedCaption.Find(foldedText) >= 0;
}
} // namespace

CString MenuItemText(const CMenu* menu, int position) {
    CString text;
    if (const auto* zov = dynamic_cast<const CZovMenu*>(menu))
        zov->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    else
        menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    // Items in the program's menu look keep their texts beside the menu.
    if (text.IsEmpty())
        text = CMenuItemInfoXP(menu->GetSafeHmenu(), static_cast<UINT>(position), true).text;
    if (const int tab = text.Find('\t'); tab >= 0)
        text = text.Left(tab);
    text.Trim();
    return text;
}

CString MenuItemCaption(const CMenu* menu, int position) {
    CString text = MenuItemText(menu, position);
    text.Remove('&');
    text.Trim();
    return text;
}

int FindMenuItemText(const CMenu* menu, const CString& text, bool exact, bool recurse) {
    if (menu == nullptr)
        return -1;
    const int count = static_cast<int>(menu->GetMenuItemCount());
    for (int position = 0; position < count; ++position) {
        if (recurse)
            if (const CMenu* sub = menu->GetSubMenu(position))
                if (const int inside = FindMenuItemText(sub, text, exact, recurse); inside >= 0)
                    return inside;
        if (MenuItemCaptionMatches(MenuItemCaption(menu, position), text, exact))
            return position;
    }
    return -1;
}

CMenu* FindSubMenuByText(const CMenu* menu, const CString& text) {
    if (menu == nullptr)
        return nullptr;
    const int count = static_cast<int>(menu->GetMenuItemCount());
    for (int position = 0; position < count; ++position)
        if (CMenu* sub = menu->GetSubMenu(position);
            sub != nullptr && MenuItemCaptionMatches(MenuItemCaption(menu, position), text, true))
            return sub;
    return nullptr;
}
