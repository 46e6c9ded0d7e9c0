#include "common/controls/menu_xp.h"

#include "common/controls/flat_look.h"

#include "platform/controls/commctrl.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Texts and images of converted items: a sub-menu item by its sub-menu, any other by its command.
// All menus share them, so items of one command show one text and one image.
struct MenuXPMaps {
    std::map<UINT, CString> textById;
    std::map<HMENU, CString> textByMenu;
    std::map<UINT, CImgDesc> imageById;
    std::map<HMENU, CImgDesc> imageByMenu;
};
MenuXPMaps& XPMaps() {
    static MenuXPMaps maps;
    return maps;
}

// The system's keyboard-cue query and the text flag that hides mnemonics. The platform answers no
// cue query (the item keeps its cues) and never underlines mnemonics.
constexpr UINT kQueryKeyboardCues = 0x100A;
constexpr UINT kHideMnemonics = 0x00100000;

// Gutter and text geometry of the look.
constexpr int kGutterWidth = 22;
constexpr int kTextIndent = 30;
constexpr int kShortcutRightGap = 12;
constexpr int kMeasureExtra = 42;

// Handles of destroyed menus are reused: what they named goes before a new opening.
template <typename Value> void DropDeadMenus(std::map<HMENU, Value>& map) {
    for (auto it = map.begin(); it != map.end();)
        it = ::IsMenu(it->first) ? std::next(it) : map.erase(it);
}

// The main window's tool bar, which lends its buttons' images to the items of their commands.
HWND MainToolBarWindow() {
    CWnd* main = AfxGetMainWnd();
    CWnd* bar = main != nullptr && main->m_hWnd != nullptr ? main->GetDescendantWindow(AFX_IDW_TOOLBAR) : nullptr;
    return bar != nullptr ? bar->m_hWnd : nullptr;
}

bool ToolBarImage(HWND bar, UINT command, CImgDesc* out) {
    TBBUTTONINFO button{};
    button.cbSize = sizeof button;
    button.dwMask = TBIF_IMAGE | TBIF_COMMAND;
    if (::SendMessage(bar, TB_GETBUTTONINFO, command, reinterpret_cast<LPARAM>(&button)) == -1 ||
        static_cast<UINT>(button.idCommand) != command || button.iImage == -1)
        return false;
    out->imageList = reinterpret_cast<HIMAGELIST>(::SendMessage(bar, TB_GETIMAGELIST, 0, 0));
    out->index = button.iImage;
    return true;
}

// The context menus are measured on: the main window's, before there is one a memory context. It
// outlives the font selected into it.
class MenuMeasureDC : public CDC {
public:
    MenuMeasureDC() {
        CWnd* main = AfxGetMainWnd();
        m_window = main != nullptr ? main->m_hWnd : nullptr;
        Attach(m_window != nullptr ? ::GetDC(m_window) : ::CreateCompatibleDC(nullptr));
    }
    ~MenuMeasureDC() override {
        HDC dc = Detach();
        if (m_window != nullptr)
            ::ReleaseDC(m_window, dc);
        else
            ::DeleteDC(dc);
    }

private:
    HWND m_window = nullptr;
};

// Stores what a not yet converted item shows, then makes it owner-drawn.
void ConvertMenuItem(HMENU menu, UINT position, HWND toolBar) {
    char text[256] = {};
    MENUITEMINFO item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    item.dwTypeData = text;
    item.cch = sizeof text - 1;
    if (!::GetMenuItemInfo(menu, position, TRUE, &item) || (item.fType & MFT_OWNERDRAW) != 0)
        return;
    item.fType |= MFT_OWNERDRAW;
    ::SetMenuItemInfo(menu, position, TRUE, &item);
    if (item.fType & MFT_SEPARATOR)
        return;
    MenuXPMaps& maps = XPMaps();
    if (item.hSubMenu != nullptr)
        maps.textByMenu[item.hSubMenu] = text;
    else
        maps.textById[item.wID] = text;
    CImgDesc image;
    if (toolBar == nullptr || !ToolBarImage(toolBar, item.wID, &image))
        return;
    if (item.hSubMenu != nullptr)
        maps.imageByMenu[item.hSubMenu] = image;
    else
        maps.imageById[item.wID] = image;
}

// The caption without its first "&" (the character after it stays).
CString WithoutFirstAmpersand(CString caption) {
    const int at = caption.Find('&');
    if (at >= 0)
        caption.Delete(at);
    return caption;
}

int TextWidth(CDC* dc, const CString& text, bool bold) {
    if (text.IsEmpty())
        return 0;
    CBoldFontSelector font(dc->m_hDC, bold);
    SIZE size{};
    ::GetTextExtentPoint32(dc->m_hDC, text, text.GetLength(), &size);
    return size.cx;
}

} // namespace

CMenuItemInfoXP::CMenuItemInfoXP(HMENU menu, UINT item, bool byPosition) {
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
    if (!::GetMenuItemInfo(menu, item, byPosition ? TRUE : FALSE, &info)) {
        info = MENUITEMINFO{};
        return;
    }
    if (IsSeparator())
        return;
    const MenuXPMaps& maps = XPMaps();
    if (info.hSubMenu != nullptr) {
        if (auto found = maps.textByMenu.find(info.hSubMenu); found != maps.textByMenu.end())
            text = found->second;
        if (auto found = maps.imageByMenu.find(info.hSubMenu); found != maps.imageByMenu.end())
            image = found->second;
    } else {
        if (auto found = maps.textById.find(info.wID); found != maps.textById.end())
            text = found->second;
        if (auto found = maps.imageById.find(info.wID); found != maps.imageById.end())
            image = found->second;
    }
}

int CMenuItemInfoXP::GetCaption(CString& out) const {
    const int tab = text.Find('\t');
    out = tab >= 0 ? text.Left(tab) : text;
    return out.GetLength();
}

int CMenuItemInfoXP::GetShortcut(CString& out) const {
    const int tab = text.Find('\t');
    out = tab >= 0 ? text.Mid(tab + 1) : CString();
    return out.GetLength();
}

int CMenuItemInfoXP::GetCaptionWidth(CDC* dc) const {
    CString caption;
    if (IsSeparator() || GetCaption(caption) == 0)
        return 0;
    return TextWidth(dc, WithoutFirstAmpersand(caption), IsDefault());
}

int CMenuItemInfoXP::GetShortcutWidth(CDC* dc) const {
    CString shortcut;
    if (IsSeparator() || GetShortcut(shortcut) == 0)
        return 0;
    return TextWidth(dc, shortcut, IsDefault());
}

void CMenuItemInfoXP::Draw(CDC* dc, const CRect& rect, bool selected, bool hot, bool inactive,
                           bool noAccelCues) const {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
    const HDC hdc = dc->m_hDC;
    COLORREF markBackground;
    if (selected || (hot && !inactive)) {
        markBackground = IsDisabled() ? AdjustColorHls(face, 73, 0) : AdjustColorHls(high, 70, -57);
        CPenSelector pen(hdc, high);
        CBrushSelector brush(hdc, markBackground);
        dc->Rectangle(&rect);
    } else {
        markBackground = AdjustColorHls(face, 75, 0);
        dc->FillSolidRect(rect.left, rect.top, kGutterWidth, rect.Height(), AdjustColorHls(face, 20, 0));
        dc->FillSolidRect(rect.left + kGutterWidth, rect.top, rect.Width() - kGutterWidth, rect.Height(),
                          markBackground);
    }
    if (IsSeparator()) {
        CPenSelector pen(hdc, AdjustColorHls(face, -18, 0));
        const int y = (rect.top + rect.bottom) / 2;
        dc->MoveTo(rect.left + kTextIndent, y);
        dc->LineTo(rect.right - 1, y);
        return;
    }
    CString caption;
    if (GetCaption(caption) == 0)
        return;
    dc->SetTextColor(inactive ? ::GetSysColor(COLOR_BTNSHADOW)
                     : IsDisabled() ? AdjustColorHls(face, -18, 0)
                                    : ::GetSysColor(COLOR_MENUTEXT));
    dc->SetBkMode(TRANSPARENT);
    BOOL cues = TRUE;
    ::SystemParametersInfo(kQueryKeyboardCues, 0, &cues, 0);
    const UINT prefix = noAccelCues && !cues ? kHideMnemonics : 0;
    {
        CBoldFontSelector font(hdc, IsDefault());
        CRect textRect = rect;
        textRect.left += kTextIndent;
        ::DrawText(hdc, caption, caption.GetLength(), &textRect, DT_VCENTER | DT_SINGLELINE | prefix);
        CString shortcut;
        if (GetShortcut(shortcut) > 0) {
            textRect.right -= kShortcutRightGap;
            ::DrawText(hdc, shortcut, shortcut.GetLength(), &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (IsChecked()) {
        markBackground = IsDisabled() ? AdjustColorHls(face, 73, 0)
                         : selected   ? AdjustColorHls(high, 50, -50)
                                      : AdjustColorHls(high, 70, -57);
        CPenSelector pen(hdc, high);
        CBrushSelector brush(hdc, markBackground);
        dc->Rectangle(rect.left + 1, rect.top + 1, rect.left + 20, rect.bottom - 1);
    }
    if (HasImage()) {
        const bool raised = selected && !IsDisabled();
        if (IsDisabled() || (selected && !IsChecked())) {
            HICON icon = ImageList_GetIcon(image.imageList, image.index, ILD_NORMAL);
            CBrush shade(raised ? AdjustColorHls(high, 50, -66) : AdjustColorHls(face, -27, 0));
            const int at = raised ? 4 : 3;
            ::DrawState(hdc, static_cast<HBRUSH>(shade.m_hObject), nullptr, reinterpret_cast<LPARAM>(icon), 0,
                        rect.left + at, rect.top + at, 16, 16, DST_ICON | DSS_MONO);
            ::DestroyIcon(icon);
        }
        if (!IsDisabled()) {
            const int at = selected && !IsChecked() ? 2 : 3;
            ImageList_Draw(image.imageList, image.index, hdc, rect.left + at, rect.top + at, ILD_TRANSPARENT);
        }
        return;
    }
    if (!IsChecked())
        return;
    const int markLeft = rect.left + 5, markRight = rect.left + 20;
    if (IsRadioCheck()) {
        const int cx = (markLeft + markRight) / 2, cy = (rect.top + rect.bottom) / 2;
        const COLORREF ink = IsDisabled() ? AdjustColorHls(face, -27, 0) : ::GetSysColor(COLOR_MENUTEXT);
        CPenSelector pen(hdc, ink);
        CBrushSelector brush(hdc, ink);
        dc->Ellipse(cx - 4, cy - 3, cx + 3, cy + 4);
        dc->SetPixel(cx + 1, cy + 2, markBackground);
        return;
    }
    dc->SetBkColor(markBackground);
    HBITMAP check = ::LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECK));
    ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(check), 0, markLeft, rect.top + 3,
                markRight - markLeft, rect.Height(), DST_BITMAP);
    ::DeleteObject(check);
}

void CMenuXP::SetXPLook(HWND window, bool on) {
    if (on)
        ::SetProp(window, kWindowMark, reinterpret_cast<HANDLE>(1));
    else
        ::RemoveProp(window, kWindowMark);
}

bool CMenuXP::IsXPLook(HWND window) {
    return window != nullptr && ::GetProp(window, kWindowMark) != nullptr;
}

void CMenuXP::OnInitMenuPopup(HMENU menu, bool enabled) {
    if (!enabled || !::IsMenu(menu))
        return;
    MenuXPMaps& maps = XPMaps();
    DropDeadMenus(maps.textByMenu);
    DropDeadMenus(maps.imageByMenu);
    MenuMeasureDC dc;
    CFontSelector font(dc.m_hDC, DEFAULT_GUI_FONT);
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    const int itemHeight = std::max(static_cast<int>(metrics.tmHeight) + 2, 16) + 4;
    const int separatorHeight = metrics.tmHeight / 2 + 2;
    const HWND toolBar = MainToolBarWindow();
    const int count = ::GetMenuItemCount(menu);
    int widestCaption = 0, widestShortcut = 0;
    for (int position = 0; position < count; ++position) {
        ConvertMenuItem(menu, static_cast<UINT>(position), toolBar);
        const CMenuItemInfoXP item(menu, static_cast<UINT>(position), true);
        widestCaption = std::max(widestCaption, item.GetCaptionWidth(&dc));
        widestShortcut = std::max(widestShortcut, item.GetShortcutWidth(&dc));
    }
    for (int position = 0; position < count; ++position) {
        MENUITEMINFO item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_TYPE;
        ::GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item);
        const bool separator = (item.fType & MFT_SEPARATOR) != 0;
        item.fMask = MIIM_DATA;
        item.dwItemData = separator ? static_cast<ULONG_PTR>(separatorHeight)
                                    : static_cast<ULONG_PTR>(static_cast<DWORD>(itemHeight) |
                                                             (static_cast<DWORD>(widestShortcut) & 0xFF) << 8 |
                                                             static_cast<DWORD>(widestCaption) << 16);
        ::SetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &item);
    }
}

void CMenuXP::OnMeasureItem(MEASUREITEMSTRUCT* item) {
    if (item == nullptr || item->CtlType != ODT_MENU)
        return;
    const auto data = static_cast<DWORD>(item->itemData);
    const UINT height = data & 0xFF;
    item->itemHeight = height;
    item->itemWidth = height != 0 ? (data >> 16) + ((data >> 8) & 0xFF) + kMeasureExtra : (data >> 16) + 4;
}

bool CMenuXP::OnDrawItem(DRAWITEMSTRUCT* item) {
    const auto menu = item != nullptr ? reinterpret_cast<HMENU>(item->hwndItem) : nullptr;
    if (item == nullptr || item->CtlType != ODT_MENU || !::IsMenu(menu))
        return false;
    const CRect rect(item->rcItem);
    CBufferDC buffer(item->hDC, rect);
    const CMenuItemInfoXP info(menu, item->itemID, false);
    CFontSelector font(buffer.m_hDC, DEFAULT_GUI_FONT);
    info.Draw(&buffer, rect, (item->itemState & ODS_SELECTED) != 0, (item->itemState & ODS_HOTLIGHT) != 0,
              (item->itemState & ODS_INACTIVE) != 0, (item->itemState & ODS_NOACCEL) != 0);
    return true;
}

bool CMenuXP::IsOwnerDrawMenu(HMENU menu) {
    MENUITEMINFO item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_TYPE;
    return ::GetMenuItemInfo(menu, 0, TRUE, &item) && (item.fType & MFT_OWNERDRAW) != 0;
}

LRESULT CMenuXP::OnMenuChar(HMENU menu, UINT character, UINT flags) {
    if (!(flags == 0 || ((flags & MF_POPUP) != 0 && (flags & MF_SYSMENU) == 0)))
        return 0;
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        CString caption;
        CMenuItemInfoXP(menu, static_cast<UINT>(position), true).GetCaption(caption);
        caption.MakeUpper();
        // A doubled "&" is a plain ampersand, not a mnemonic.
        for (int k = caption.GetLength() - 2; k >= 0; --k)
            if (caption[k] == '&' && caption[k + 1] == key && (k == 0 || caption[k - 1] != '&'))
                return MAKELRESULT(position, MNC_EXECUTE);
    }
    return 0;
}

bool CMenuXP::IsMenuMessage(UINT message) {
    return message == WM_INITMENUPOPUP || message == WM_MEASUREITEM || message == WM_DRAWITEM ||
           message == WM_MENUCHAR;
}

LRESULT CMenuXP::RouteMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  const std::function<LRESULT()>& byDefault) {
    switch (message) {
    case WM_INITMENUPOPUP: {
        // The window's own handling first: it updates the items' enabled and checked states.
        const LRESULT result = byDefault();
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), IsXPLook(window));
        return result;
    }
    case WM_MEASUREITEM: {
        const LRESULT result = byDefault();
        OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return result;
    }
    case WM_DRAWITEM:
        return OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) ? TRUE : byDefault();
    case WM_MENUCHAR: {
        const auto menu = reinterpret_cast<HMENU>(lParam);
        if (IsOwnerDrawMenu(menu))
            return OnMenuChar(menu, LOWORD(wParam), HIWORD(wParam));
        return byDefault();
    }
    default:
        return byDefault();
    }
}
