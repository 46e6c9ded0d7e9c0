#include "platform/window/menu_drawing.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/base/gbk.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"

namespace platform {

namespace {

constexpr int kGutter = 22;    // room for the check mark left of the text
constexpr int kArrowArea = 20; // room for the sub-menu arrow right of the text
constexpr int kShortcutGap = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kBarPadding = 8;

thread_local HMENU measuredMenu = nullptr;

HFONT MenuFont(bool bold) {
    static HFONT normal = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    static HFONT heavy = [] {
        LOGFONT lf{};
        GetObject(normal, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        return CreateFontIndirect(&lf);
    }();
    return bold ? heavy : normal;
}

// The text before and after the first tab: the caption and the shortcut.
std::string Caption(const MenuItem& item) {
    return item.text.substr(0, item.text.find('\t'));
}
std::string Shortcut(const MenuItem& item) {
    size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

int TextWidth(HDC dc, const std::string& text) {
    if (text.empty())
        return 0;
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}

// A device context to measure with, the menu font selected.
struct MeasuringDC {
    HDC dc = CreateCompatibleDC(nullptr);
    MeasuringDC() { SelectObject(dc, MenuFont(false)); }
    ~MeasuringDC() { DeleteDC(dc); }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
};

void Fill(HDC dc, const RECT& r, int colorIndex) {
    FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

COLORREF TextColorOf(const MenuItem& item, bool selected) {
    if (IsGrey(item))
        return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

// Pen and brush of one colour selected for the lifetime of the object.
struct SolidTools {
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen;
    HGDIOBJ oldBrush;
    SolidTools(HDC dc_, COLORREF color)
        : dc(dc_), pen(CreatePen(PS_SOLID, 1, color)), brush(CreateSolidBrush(color)),
          oldPen(SelectObject(dc, pen)), oldBrush(SelectObject(dc, brush)) {}
    ~SolidTools() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    SolidTools(const SolidTools&) = delete;
    SolidTools& operator=(const SolidTools&) = delete;
};

void PaintMarks(HDC dc, const MenuItem& item, const RECT& rc, COLORREF color) {
    const int cx = rc.left + kGutter / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    SolidTools tools(dc, color);
    if (item.state & MF_CHECKED) {
        if (item.type & MFT_RADIOCHECK) {
            Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
        } else {
            for (int dy = 0; dy < 2; ++dy) {
                MoveToEx(dc, cx - 4, cy - 1 + dy, nullptr);
                LineTo(dc, cx - 1, cy + 2 + dy);
                LineTo(dc, cx + 5, cy - 4 + dy);
            }
        }
    }
    if (item.subMenu) {
        const int x = rc.right - kArrowArea / 2 - 2;
        POINT arrow[3] = {{x, cy - 4}, {x, cy + 4}, {x + 4, cy}};
        Polygon(dc, arrow, 3);
    }
}

UINT OwnerDrawState(const MenuItem& item, bool selected) {
    UINT state = selected ? ODS_SELECTED : 0;
    if (item.state & MF_GRAYED)
        state |= ODS_GRAYED;
    if (item.state & MF_DISABLED)
        state |= ODS_DISABLED;
    if (item.state & MF_CHECKED)
        state |= ODS_CHECKED;
    if (item.state & MF_DEFAULT)
        state |= ODS_DEFAULT;
    return state;
}

void PaintPopupItem(HDC dc, HWND owner, HMENU menu, const MenuItem& item, const RECT& rc, bool selected) {
    if (item.type & MFT_OWNERDRAW) {
        DRAWITEMSTRUCT dis{ODT_MENU,
                           0,
                           item.id,
                           ODA_DRAWENTIRE,
                           OwnerDrawState(item, selected),
                           reinterpret_cast<HWND>(menu),
                           dc,
                           rc,
                           item.data};
        int saved = SaveDC(dc);
        SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        RestoreDC(dc, saved);
        return;
    }
    if (item.type & MFT_SEPARATOR) {
        const int mid = (rc.top + rc.bottom) / 2;
        Fill(dc, {rc.left + 2, mid - 1, rc.right - 2, mid}, COLOR_BTNSHADOW);
        return;
    }
    if (selected)
        Fill(dc, rc, COLOR_HIGHLIGHT);
    const COLORREF color = TextColorOf(item, selected);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    {
        platform::ScopedSelect useFont(dc, MenuFont(item.state & MF_DEFAULT));
        RECT text{rc.left + kGutter, rc.top, rc.right - kArrowArea, rc.bottom};
        const std::string caption = Caption(item);
        const std::string shortcut = Shortcut(item);
        DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER);
        if (!shortcut.empty())
            DrawText(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
                     DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    PaintMarks(dc, item, rc, color);
}

} // namespace

HMENU MenuBeingMeasured() {
    return measuredMenu;
}

PopupLayout LayoutPopup(HWND owner, HMENU menu, const std::vector<MenuItem>& items) {
    MeasuringDC measuring;
    TEXTMETRIC tm{};
    GetTextMetrics(measuring.dc, &tm);
    const int itemHeight = std::max<int>(tm.tmHeight + 6, 20);

    PopupLayout layout;
    layout.items.resize(items.size());
    LONG columnX = kMenuFrame;
    LONG y = kMenuFrame;
    LONG bottom = kMenuFrame;
    LONG columnWidth = 0;
    size_t columnStart = 0;
    auto closeColumn = [&](size_t end) {
        for (size_t k = columnStart; k < end; ++k) {
            layout.items[k].left = columnX;
            layout.items[k].right = columnX + columnWidth;
        }
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (i > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
            closeColumn(i);
            columnX += columnWidth;
            if (item.type & MFT_MENUBARBREAK) {
                layout.barBreaks.push_back(columnX + 1);
                columnX += 3;
            }
            columnWidth = 0;
            columnStart = i;
            y = kMenuFrame;
        }
        LONG width;
        LONG height;
        if (item.type & MFT_OWNERDRAW) {
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
            const HMENU outer = std::exchange(measuredMenu, menu);
            SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            measuredMenu = outer;
            width = static_cast<LONG>(mis.itemWidth);
            height = static_cast<LONG>(mis.itemHeight);
        } else if (item.type & MFT_SEPARATOR) {
            width = 0;
            height = kSeparatorHeight;
        } else {
            SelectObject(measuring.dc, MenuFont(item.state & MF_DEFAULT));
            const int shortcut = TextWidth(measuring.dc, Shortcut(item));
            width = kGutter + TextWidth(measuring.dc, Caption(item)) +
                    (shortcut ? kShortcutGap + shortcut : 0) + kArrowArea;
            height = itemHeight;
        }
        layout.items[i].top = y;
        layout.items[i].bottom = y + height;
        y += height;
        bottom = std::max(bottom, y);
        columnWidth = std::max(columnWidth, width);
    }
    closeColumn(items.size());
    layout.size = {columnX + columnWidth + kMenuFrame, bottom + kMenuFrame};
    return layout;
}

void PaintPopup(HDC dc, HWND owner, HMENU menu, const std::vector<MenuItem>& items, const PopupLayout& layout,
                int selected) {
    const RECT all{0, 0, layout.size.cx, layout.size.cy};
    Fill(dc, all, COLOR_MENU);
    FrameRect(dc, &all, GetSysColorBrush(COLOR_BTNSHADOW));
    for (LONG x : layout.barBreaks)
        Fill(dc, {x, kMenuFrame, x + 1, layout.size.cy - kMenuFrame}, COLOR_BTNSHADOW);
    for (size_t i = 0; i < items.size() && i < layout.items.size(); ++i)
        PaintPopupItem(dc, owner, menu, items[i], layout.items[i], static_cast<int>(i) == selected);
}

std::vector<RECT> LayoutMenuBar(const std::vector<MenuItem>& items, const RECT& bar) {
    MeasuringDC measuring;
    std::vector<RECT> rects;
    LONG x = bar.left;
    for (const MenuItem& item : items) {
        LONG width = TextWidth(measuring.dc, Caption(item)) + 2 * kBarPadding;
        rects.push_back({x, bar.top, x + width, bar.bottom});
        x += width;
    }
    return rects;
}

void PaintMenuBarItems(HDC dc, HWND, HMENU menu, const RECT& bar, int hot) {
    const std::vector<MenuItem> items = MenuItemsOf(menu);
    const std::vector<RECT> rects = LayoutMenuBar(items, bar);
    Fill(dc, bar, COLOR_MENU);
    platform::ScopedSelect useFont(dc, MenuFont(false));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i) {
        const bool selected = static_cast<int>(i) == hot || (items[i].state & MF_HILITE);
        RECT r = rects[i];
        if (selected)
            Fill(dc, r, COLOR_HIGHLIGHT);
        SetTextColor(dc, TextColorOf(items[i], selected));
        const std::string caption = Caption(items[i]);
        DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                 DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

int FindMnemonic(const std::vector<MenuItem>& items, UINT c, int after, int* count) {
    auto upper = [](UINT ch) {
        return ch < 0x80 ? static_cast<UINT>(std::toupper(static_cast<int>(ch))) : ch;
    };
    const UINT key = upper(c & 0xFF);
    std::vector<int> matches;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& text = items[i].text;
        if (items[i].type & (MFT_SEPARATOR | MFT_OWNERDRAW))
            continue;
        for (size_t k = 0; k + 1 < text.size(); k += GbkCharLength(text, k)) {
            if (text[k] != '&')
                continue;
            if (text[k + 1] == '&') {
                ++k; // "&&" is a plain "&"
                continue;
            }
            if (upper(static_cast<unsigned char>(text[k + 1])) == key)
                matches.push_back(static_cast<int>(i));
            break;
        }
    }
    *count = static_cast<int>(matches.size());
    if (matches.empty())
        return -1;
    for (int m : matches) {
        if (m > after)
            return m;
    }
    return matches.front();
}

} // namespace platform
