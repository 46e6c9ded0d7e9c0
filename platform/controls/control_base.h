#pragma once
// The base of every control's record and the procedure that runs it. The base answers the messages
// every control treats alike once: the font (WM_SETFONT / WM_GETFONT), painting (WM_PAINT between
// BeginPaint and EndPaint, WM_ERASEBKGND for a control that paints its whole client area), focus
// (WM_SETFOCUS / WM_KILLFOCUS redrawn and told to the parent), enabling and a colour a message sets.
// A control's own messages are a table from message to a small handler (TableControl), so its
// procedure reads as a list of what it answers.
//
// Painting needs no second buffer of its own: a control paints into its top-level window's backing
// surface, which EndPaint presents only once the painting is done, so nothing half-drawn is shown.
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "platform/base/win_geometry.h"
#include "platform/controls/commctrl.h"
#include "platform/window/window_api.h"

namespace platform {

// The base of every control's record. The record lives from WM_NCCREATE to WM_NCDESTROY; when the
// window is destroyed while one of its own handlers runs (a parent answering a notification by
// destroying the control), the record is freed only once that handler has returned.
struct ControlBase {
    // The standard behaviours a control takes from the base, besides the font.
    enum Standard : unsigned {
        kPaintsWhole = 1u << 0,  // WM_ERASEBKGND is answered: the painting covers the client area.
        kFocusRedraw = 1u << 1,  // focus changes are kept in `focused` and redraw, then FocusChanged.
        kFocusNotify = 1u << 2,  // as kFocusRedraw, telling the parent with NM_SETFOCUS / NM_KILLFOCUS.
        kEnableRedraw = 1u << 3, // enabling or disabling redraws (the control draws itself greyed).
        kNoFont = 1u << 4,       // the control draws no text and keeps no font: WM_SETFONT and
                                 // WM_GETFONT get the default answers.
    };

    explicit ControlBase(HWND window, unsigned standard = 0) : hwnd(window), standard_(standard) {}
    virtual ~ControlBase() = default;
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND hwnd;
    HFONT font = nullptr;
    int depth = 0;
    bool destroyed = false;
    // Whether the control has the keyboard focus, kept by the base for kFocusRedraw controls.
    bool focused = false;

    // The font set by WM_SETFONT, else the default GUI font.
    HFONT Font() const;
    // The style bits of the window.
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
    // Sends WM_NOTIFY to the parent with the header filled from this control; returns the answer.
    LRESULT Notify(NMHDR* hdr, UINT code) const;
    LRESULT Notify(UINT code) const;
    // Answers WM_SETFONT / WM_GETFONT; false for other messages.
    bool HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Answers the standard messages this control takes from the base; false for the others.
    bool HandleStandard(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // WM_PAINT: the dirty part painted by Paint between BeginPaint and EndPaint.
    LRESULT PaintNow();
    // Whether a message is one of the mouse's that a control's tips want to see.
    static bool IsMouseMessage(UINT message) {
        return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE;
    }
    // Hands a mouse message of this control to its tips (TTM_RELAYEVENT), so they know when to show.
    void RelayToTips(HWND tips, UINT message, WPARAM wParam, LPARAM lParam) const;
    // Sets a colour the parent chooses and redraws; returns the colour it replaces.
    COLORREF Recolor(COLORREF& slot, COLORREF color);

    // What a control adds to the standard answers.
    virtual void Paint(HDC, const RECT& /*dirty*/) {}
    virtual void FontChanged(BOOL /*redraw*/) {}
    virtual void FocusChanged() {}

private:
    unsigned standard_;
};

// The point a mouse message carries in its lParam.
inline POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

LRESULT RunControlProc(ControlBase* (*make)(HWND), HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure of a control whose record is T.
template <typename T> LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc([](HWND h) -> ControlBase* { return new T(h); }, hwnd, message, wParam, lParam);
}

// The record of a control window (null for another class's window or one being destroyed).
template <typename T> T* ControlOf(HWND hwnd) {
    return dynamic_cast<T*>(reinterpret_cast<ControlBase*>(GetWindowLongPtr(hwnd, 0)));
}

// A control whose procedure is a table from message to handler. T lists its messages in
// `static const Table& Messages()`; a message the table does not list goes to the base's standard
// answers, then to Unlisted (DefWindowProc unless T says otherwise). A listed standard message
// replaces the base's answer, which the handler may still call (PaintNow).
template <typename T> class TableControl : public ControlBase {
public:
    using Handler = LRESULT (T::*)(WPARAM wParam, LPARAM lParam);
    using Table = std::unordered_map<UINT, Handler>;
    using ControlBase::ControlBase;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) final {
        LRESULT result = 0;
        if (Intercept(message, wParam, lParam, result))
            return result;
        const Table& table = T::Messages();
        if (auto it = table.find(message); it != table.end())
            return (static_cast<T*>(this)->*it->second)(wParam, lParam);
        if (HandleStandard(message, wParam, lParam, result))
            return result;
        return Unlisted(message, wParam, lParam);
    }

protected:
    // A table's handler for a mouse message whose work is a member taking the point it carries,
    // then the constants the table binds (a double click: &X::AtPoint<&X::Press, true>).
    template <auto Member, auto... Bound> LRESULT AtPoint(WPARAM, LPARAM lParam) {
        (static_cast<T*>(this)->*Member)(PointOf(lParam), Bound...);
        return 0;
    }
    // As AtPoint, for a member that takes the key state (the message's wParam) after the point.
    template <auto Member, auto... Bound> LRESULT AtPointWithKeys(WPARAM wParam, LPARAM lParam) {
        (static_cast<T*>(this)->*Member)(PointOf(lParam), wParam, Bound...);
        return 0;
    }

    // Sees every message before the table does (mouse messages relayed to tips, a click taken by
    // a link); true when it has answered the message itself.
    virtual bool Intercept(UINT, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }
    virtual LRESULT Unlisted(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

} // namespace platform
