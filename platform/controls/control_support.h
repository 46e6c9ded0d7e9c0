#pragma once
// What the standard controls share: their window class, the notifications they send their
// parent, the colours the parent chooses for them, their font, and GBK character steps.
#include <optional>
#include <string>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"
#include "platform/window/window_api.h"

namespace platform {

// A control class: double clicks, one pointer of window extra bytes for its state.
WNDCLASSEX ControlClass(LPCSTR name, WNDPROC proc, LPCSTR cursor = IDC_ARROW, UINT style = CS_DBLCLKS);

// WM_COMMAND with the control's id and the code, sent to `to` (the parent when null).
void NotifyParent(HWND control, int code, HWND to = nullptr);
// WM_NOTIFY with the record's header filled in; returns the parent's answer.
LRESULT NotifyParentRecord(HWND control, NMHDR& header, UINT code);
// WM_DRAWITEM asking the parent of an owner-drawn control to draw one of its items (or all of it).
void SendDrawItem(HWND control, UINT type, UINT itemID, UINT state, HDC dc, const RECT& rect,
                  ULONG_PTR itemData = 0, UINT action = ODA_DRAWENTIRE);

// Asks the parent for the control's colours with a WM_CTLCOLOR* message; when it leaves the choice to
// the default, the system's colours for that kind of control are set in the DC and their brush returned.
HBRUSH ControlColors(HWND control, HDC dc, UINT ctlColorMessage, HWND parent = nullptr);

// The font a control draws with when none was set.
HFONT DefaultControlFont();
// The metrics of a control's font (the default one for null) on the control's own device context.
TEXTMETRIC ControlFontMetrics(HWND control, HFONT font);

// Draws a control's text in its font, transparent over the background, grey when the control is
// disabled; returns the height DrawText gave.
int DrawControlText(HDC dc, HWND control, HFONT font, const std::string& text, RECT rect, UINT format);

// Draws a bitmap (IMAGE_BITMAP) or an icon (IMAGE_ICON) at its own size, at the top left of the
// rectangle or in its middle.
void DrawControlImage(HDC dc, UINT type, HANDLE image, RECT r, bool center);

// A control's window style (GWL_STYLE), which holds its kind and options.
DWORD ControlStyle(HWND hwnd);

// The text of a window as a byte string.
std::string WindowTextOf(HWND hwnd);

// GBK steps: a byte 0x81-0xFE leads a two-byte character.
inline bool IsGbkLead(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}
// The start of the character that holds byte `pos` (pos itself when it starts one).
size_t CharStart(const std::string& text, size_t pos);
// The positions just before and after the character at a character start.
size_t PrevChar(const std::string& text, size_t pos);
size_t NextChar(const std::string& text, size_t pos);
// Case-insensitive (ASCII) prefix test, as list and combo boxes search.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
bool EqualsNoCase(const std::string& a, const std::string& b);

// The owner-draw messages a parent leaves to an owner-drawn list or combo box, handed to the
// control object's DrawItem, MeasureItem, CompareItem and DeleteItem; false for other messages.
template <typename Control>
bool DispatchOwnerDraw(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return true;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return true;
    case WM_COMPAREITEM: {
        int r = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = r;
        return true;
    }
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return true;
    default:
        return false;
    }
}

// Where up, down, home and end move the one selection of a list or combo box of `count` items from
// `from` (-1 for none, from which up and down both reach the first item), before it is kept inside
// the list; none for any other key.
std::optional<int> LineKeyTarget(UINT vk, int from, int count);

// Client rectangle of a window.
RECT ClientRectOf(HWND hwnd);

// The last step of a procedure put in front of a window's own, which keeps the one it replaced
// (proc) under the window property procProp: at WM_NCDESTROY the replaced procedure goes back and the
// property goes; the message then goes on to the replaced procedure, or the default one without.
LRESULT CallReplacedProc(WNDPROC proc, const char* procProp, HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam);

} // namespace platform
