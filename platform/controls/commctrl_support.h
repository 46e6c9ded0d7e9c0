#pragma once
// What the common controls share besides their base (control_base.h): notifications to another
// window, texts that the parent may supply, measuring, label editing and pieces of the flat look.
#include <functional>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace platform {

// A class-library object for a window that another object may own (a list's header, an editor):
// that object when it is of class T, else a view never attached to the window, which therefore
// neither adopts nor destroys it.
template <typename T> class ControlView {
public:
    ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;
    ~ControlView() { view_.m_hWnd = nullptr; }
    T* For(HWND window) {
        if (!window)
            return nullptr;
        if (auto* own = dynamic_cast<T*>(CWnd::FromHandlePermanent(window)))
            return own;
        view_.m_hWnd = window;
        return &view_;
    }

private:
    T view_;
};

// A class-library control's hit test at a point, through its test that fills a hit record; the
// record's flags go back where the caller asks for them.
template <typename Info, typename Control>
auto HitTestAtPoint(const Control& control, CPoint pt, UINT* flags) {
    Info info{};
    info.pt = pt;
    auto item = control.HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

// Sends WM_NOTIFY from `from` (with its id) to `to`.
LRESULT SendNotifyTo(HWND to, HWND from, NMHDR* hdr, UINT code);

// A text a control keeps for an item: its own copy, or the mark that the parent supplies it.
struct ItemText {
    std::string text;
    bool callback = false;
    void Set(LPCSTR value);
};

// Copies a text into a caller's buffer of `size` bytes, cut to fit and always terminated; returns
// the bytes copied without the terminator.
int CopyText(const std::string& text, LPSTR buffer, int size);
// Case-insensitive comparison of two GBK texts (ASCII letters only fold).
int CompareNoCase(const std::string& a, const std::string& b);

// Measuring with a font outside painting.
int FontHeight(HFONT font);
int TextWidth(HFONT font, const std::string& text);

// A single-line edit over an item's label. Enter or losing the focus ends it keeping the text,
// Escape ends it cancelled; `done` then gets the text, or null when cancelled.
class LabelEdit {
public:
    using Done = std::function<void(const char* textOrNull)>;
    ~LabelEdit();
    HWND Begin(HWND owner, const RECT& rect, const std::string& text, HFONT font, Done done);
    void End(bool keep);
    // Ends it without reporting, giving the focus back to the owner when the edit had it.
    void Abandon();
    HWND Window() const { return edit_; }

private:
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND edit_ = nullptr;
    WNDPROC editProc_ = nullptr;
    Done done_;
};

// Pieces of the flat look.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);
// A check box of 13 x 13 pixels centred in `slot`.
void DrawCheckBox(HDC dc, const RECT& slot, bool checked);
// A 9 x 9 plus or minus box centred on `center`.
void DrawExpandBox(HDC dc, POINT center, bool expanded);
// A small triangle pointing down, centred in `rect`.
void DrawDownArrow(HDC dc, const RECT& rect, COLORREF color);
// Text in a rectangle, one line, vertically centred, cut with an ellipsis; `align` DT_LEFT/CENTER/RIGHT.
void DrawCellText(HDC dc, const std::string& text, RECT rect, UINT align, COLORREF color);

} // namespace platform
