#pragma once
// What the common controls share: their record kept in the window's extra bytes, notifications to
// the parent, texts that the parent may supply, the font and a few pieces of the flat look.
#include <functional>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace platform {

// The base of every control's record. The record lives from WM_NCCREATE to WM_NCDESTROY; when the
// window is destroyed while one of its own handlers runs (a parent answering a notification by
// destroying the control), the record is freed only once that handler has returned.
struct ControlBase {
    explicit ControlBase(HWND window) : hwnd(window) {}
    virtual ~ControlBase() = default;
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND hwnd;
    HFONT font = nullptr;
    int depth = 0;
    bool destroyed = false;

    // The font set by WM_SETFONT, else the default GUI font.
    HFONT Font() const;
    // The style bits of the window.
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
    // Sends WM_NOTIFY to the parent with the header filled from this control; returns the answer.
    LRESULT Notify(NMHDR* hdr, UINT code) const;
    LRESULT Notify(UINT code) const;
    // Answers WM_SETFONT / WM_GETFONT; false for other messages.
    bool HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

LRESULT RunControlProc(ControlBase* (*make)(HWND), HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure of a control whose record is T.
template <typename T> LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc([](HWND h) -> ControlBase* { return new T(h); }, hwnd, message, wParam, lParam);
}

// The record of a control window (null for another class's window or one being destroyed).
template <typename T> T* ControlOf(HWND hwnd) {
    return dynamic_cast<T*>(reinterpret_cast<ControlBase*>(GetWindowLongPtr(hwnd, 0)));
}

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
