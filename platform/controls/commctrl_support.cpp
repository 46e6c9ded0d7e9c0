/*
 * Gives controls their shared pieces: WM_NOTIFY sending, item text, byte-wise copying and
 * comparing, an in-place label editor, and measuring and drawing with plain GDI. Only the label
 * editor keeps state between calls. Begin subclasses an EDIT child and ties it to its LabelEdit
 * through a window property; Enter, Escape, loss of focus and the owner's own calls all finish in
 * End, which reports through the done callback.
 */
#include "platform/controls/commctrl_support.h"

#include <algorithm>
#include <cstring>

#include "platform/window/control_messages.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"

namespace platform {

// The header is filled in even when there is no receiver, in which case the result is 0. The send
// is synchronous, so hdr may live on the caller's stack.
LRESULT SendNotifyTo(HWND to, HWND from, NMHDR* hdr, UINT code) {
    hdr->hwndFrom = from;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    hdr->code = code;
    if (!to)
        return 0;
    return SendMessage(to, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

// LPSTR_TEXTCALLBACK is a marker, not a readable string, so it is compared before any text is
// copied. Null gives empty text without the callback.
void ItemText::Set(LPCSTR value) {
    callback = value == LPSTR_TEXTCALLBACK;
    text = callback || !value ? std::string() : std::string(value);
}

// The size includes the terminator, and the result does not: "abcdef" into 4 bytes stores "abc"
// and returns 3.
int CopyText(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// Folds only A to Z and compares bytes as unsigned, so bytes from 0x80 up sort after ASCII. When
// one text begins the other, the shorter comes first: "Ab" against "abc" gives -1.
int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {

const char kLabelEditProp[] = "LmrLabelEdit";

} // namespace

// The callback is dropped first, so an owner that is going away is not called back.
LabelEdit::~LabelEdit() {
    if (edit_) {
        done_ = nullptr;
        End(false);
    }
}

// An edit still running is cancelled first, and its callback gets null. If the window can't be
// created, the new callback is not kept.
HWND LabelEdit::Begin(HWND owner, const RECT& rect, const std::string& text, HFONT font, Done done) {
    End(false);
    edit_ = CreateWindowEx(0, "EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, owner,
                           nullptr, nullptr, nullptr);
    if (!edit_)
        return nullptr;
    done_ = std::move(done);
    SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessage(edit_, EM_SETSEL, 0, -1);
    // The property must be in place before the subclassing, as EditProc finds its object through
    // it from the first message on.
    SetProp(edit_, kLabelEditProp, reinterpret_cast<HANDLE>(this));
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEdit::EditProc)));
    SetFocus(edit_);
    return edit_;
}

void LabelEdit::End(bool keep) {
    HWND edit = edit_;
    if (!edit)
        return;
    // Cleared at once, so that a nested End returns early and the callback can start a new edit.
    edit_ = nullptr;
    std::string text;
    int length = GetWindowTextLength(edit);
    text.resize(static_cast<size_t>(length) + 1);
    GetWindowText(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    Done done = std::move(done_);
    done_ = nullptr;
    // Unhooked before DestroyWindow, so that the focus loss it causes does not come back through
    // EditProc.
    RemoveProp(edit, kLabelEditProp);
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc_));
    DestroyWindow(edit);
    // Null means cancelled, while an empty string is a kept, empty label. The pointer is valid
    // only during the call.
    if (done)
        done(keep ? text.c_str() : nullptr);
}

// Ends the edit without telling the owner. The focus is read before the window goes, and returned
// to the owner only if the edit had it.
void LabelEdit::Abandon() {
    if (!edit_)
        return;
    HWND owner = GetParent(edit_);
    const bool focused = GetFocus() == edit_;
    done_ = nullptr;
    End(false);
    if (focused && owner)
        SetFocus(owner);
}

LRESULT CALLBACK LabelEdit::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<LabelEdit*>(GetProp(hwnd, kLabelEditProp));
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    WNDPROC proc = self->editProc_;
    // Asks a dialog to leave Enter and Escape to the edit instead of its default buttons.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS | CallWindowProc(proc, hwnd, message, wParam, lParam);
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        self->End(wParam == VK_RETURN);
        return 0;
    }
    if (message == WM_CHAR && (wParam == '\r' || wParam == 0x1B))
        return 0;
    if (message == WM_KILLFOCUS) {
        // The edit class handles the message first, since End destroys the window. Losing the
        // focus keeps the text, as Enter does.
        LRESULT r = CallWindowProc(proc, hwnd, message, wParam, lParam);
        self->End(true);
        return r;
    }
    return CallWindowProc(proc, hwnd, message, wParam, lParam);
}

namespace {

// A memory device context with the font selected, for measuring.
struct MeasureDc {
    explicit MeasureDc(HFONT font) : dc(CreateCompatibleDC(nullptr)) { old = SelectObject(dc, font); }
    // The caller's font is deselected before the context is deleted.
    ~MeasureDc() {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HDC dc;
    HGDIOBJ old;
};

} // namespace

int FontHeight(HFONT font) {
    MeasureDc m(font);
    TEXTMETRIC tm{};
    GetTextMetrics(m.dc, &tm);
    return tm.tmHeight;
}

int TextWidth(HFONT font, const std::string& text) {
    if (text.empty())
        return 0;
    MeasureDc m(font);
    SIZE size{};
    GetTextExtentPoint32(m.dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawCheckBox(HDC dc, const RECT& slot, bool checked) {
    // Centres a 13-pixel box: a slot from 0 to 20 puts it at 3 to 16.
    int x = (slot.left + slot.right - 13) / 2, y = (slot.top + slot.bottom - 13) / 2;
    RECT box{x, y, x + 13, y + 13};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    FrameSolid(dc, box, GetSysColor(COLOR_BTNSHADOW));
    if (!checked)
        return;
    // A tick: two strokes three pixels thick.
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    for (int t = 0; t < 3; ++t) {
        for (int i = 0; i < 3; ++i)
            SetPixel(dc, x + 3 + i, y + 5 + i + t, ink);
        for (int i = 0; i < 4; ++i)
            SetPixel(dc, x + 6 + i, y + 6 - i + t, ink);
    }
}

// The box is 9 pixels wide with c in the middle. The horizontal stroke alone makes a minus; a
// collapsed item adds the vertical one for a plus.
void DrawExpandBox(HDC dc, POINT c, bool expanded) {
    RECT box{c.x - 4, c.y - 4, c.x + 5, c.y + 5};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    FrameSolid(dc, box, GetSysColor(COLOR_BTNSHADOW));
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    for (int i = -2; i <= 2; ++i) {
        SetPixel(dc, c.x + i, c.y, ink);
        if (!expanded)
            SetPixel(dc, c.x, c.y + i, ink);
    }
}

// Rows of 5, 3 and 1 pixels, centred in the rectangle, form the arrow.
void DrawDownArrow(HDC dc, const RECT& rect, COLORREF color) {
    int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2 - 1;
    for (int row = 0; row < 3; ++row)
        for (int x = cx - 2 + row; x <= cx + 2 - row; ++x)
            SetPixel(dc, x, cy + row, color);
}

// Text too wide for the rectangle ends in an ellipsis, and an ampersand is drawn as it stands. The
// text colour stays set in dc, while the background mode is put back.
void DrawCellText(HDC dc, const std::string& text, RECT rect, UINT align, COLORREF color) {
    if (text.empty() || rect.right <= rect.left)
        return;
    SetTextColor(dc, color);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect,
             align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, oldMode);
}

} // namespace platform
