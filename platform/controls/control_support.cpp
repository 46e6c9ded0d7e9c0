#include "platform/controls/control_support.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/icon.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace platform {

WNDCLASSEX ControlClass(LPCSTR name, WNDPROC proc, LPCSTR cursor, UINT style) {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    return wc;
}

void NotifyParent(HWND control, int code, HWND to) {
    HWND target = to ? to : GetParent(control);
    if (target)
        SendMessage(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                    reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParentRecord(HWND control, NMHDR& header, UINT code) {
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void SendDrawItem(HWND control, UINT type, UINT itemID, UINT state, HDC dc, const RECT& rect,
                  ULONG_PTR itemData, UINT action) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = type;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    dis.itemID = itemID;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = control;
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = itemData;
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

HBRUSH ControlColors(HWND control, HDC dc, UINT ctlColorMessage, HWND parent) {
    HWND target = parent ? parent : GetParent(control);
    if (target)
        if (auto brush = reinterpret_cast<HBRUSH>(SendMessage(
                target, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control))))
            return brush;
    bool window = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    int background = window ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return GetSysColorBrush(background);
}

HFONT DefaultControlFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TEXTMETRIC ControlFontMetrics(HWND control, HFONT font) {
    HDC dc = GetDC(control);
    TEXTMETRIC tm{};
    {
        ScopedSelect useFont(dc, font ? font : DefaultControlFont());
        GetTextMetrics(dc, &tm);
    }
    ReleaseDC(control, dc);
    return tm;
}

int DrawControlText(HDC dc, HWND control, HFONT font, const std::string& text, RECT rect, UINT format) {
    ScopedSelect useFont(dc, font ? font : DefaultControlFont());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor =
        IsWindowEnabled(control) ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    int height = DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    return height;
}

void DrawControlImage(HDC dc, UINT type, HANDLE image, RECT r, bool center) {
    if (!image)
        return;
    BITMAP bm{};
    if (type == IMAGE_ICON) {
        ICONINFO info{};
        if (!GetIconInfo(static_cast<HICON>(image), &info))
            return;
        GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    } else if (!GetObject(image, sizeof bm, &bm)) {
        return;
    }
    int x = center ? (r.left + r.right - bm.bmWidth) / 2 : r.left;
    int y = center ? (r.top + r.bottom - bm.bmHeight) / 2 : r.top;
    if (type == IMAGE_ICON) {
        DrawIcon(dc, x, y, static_cast<HICON>(image));
        return;
    }
    HDC mem = CreateCompatibleDC(dc);
    {
        ScopedSelect useImage(mem, image);
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    }
    DeleteDC(mem);
}

std::string WindowTextOf(HWND hwnd) {
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

size_t CharStart(const std::string& text, size_t pos) {
    size_t i = 0;
    while (i < text.size()) {
        size_t next = NextChar(text, i);
        if (next > pos)
            return i;
        i = next;
    }
    return std::min(pos, text.size());
}

size_t PrevChar(const std::string& text, size_t pos) {
    return pos == 0 ? 0 : CharStart(text, pos - 1);
}

size_t NextChar(const std::string& text, size_t pos) {
    if (pos >= text.size())
        return text.size();
    return pos + (IsGbkLead(text[pos]) && pos + 1 < text.size() ? 2 : 1);
}

// Folds only single-byte letters: the second byte of a Chinese character may look like a letter.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size();) {
        size_t next = NextChar(prefix, i);
        if (next - i == 1) {
            if (std::tolower(static_cast<unsigned char>(text[i])) !=
                std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        } else if (text.compare(i, next - i, prefix, i, next - i) != 0) {
            return false;
        }
        i = next;
    }
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

LRESULT CallReplacedProc(WNDPROC proc, const char* procProp, HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        RemoveProp(hwnd, procProp);
        if (proc)
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    return proc ? CallWindowProc(proc, hwnd, message, wParam, lParam)
                : DefWindowProc(hwnd, message, wParam, lParam);
}

std::optional<int> LineKeyTarget(UINT vk, int from, int count) {
    switch (vk) {
    case VK_UP:
        return from < 0 ? 0 : from - 1;
    case VK_DOWN:
        return from + 1;
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return std::nullopt;
    }
}

RECT ClientRectOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

DWORD ControlStyle(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

} // namespace platform
