// The tab control: a row (or rows) of tabs over a display area, one of them current. The user's
// change of tab is announced with TCN_SELCHANGING, which the parent may refuse, then TCN_SELCHANGE.
// A single row too long for the control scrolls with two arrows at its right end. With
// TCS_TOOLTIPS each tab is a tool of the control's tooltip, whose questions go on to the parent with
// the tab's index as the id.
#include "platform/controls/tab_control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

// The gap left of and above the tabs; the display area and the wrapping limit use it too.
const int kMargin = 2;
const int kArrowWidth = 16;

// One tab. An image of -1 means none, lParam is the application's own value, and state holds TCIS_
// bits.
struct Tab {
    ItemText text;
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
};

// The control behind the window class. Handlers that change tabs or sizes only store the change
// and invalidate; Layout works out the geometry when something needs it. Anything that reads
// rects_, rows_ or arrows_ must therefore have run Layout since the last change.
class TabControl : public TableControl<TabControl> {
public:
    explicit TabControl(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw) {}
    static const Table& Messages();

private:
    int Count() const { return static_cast<int>(tabs_.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    int RowHeight() const;
    int TabWidth(int i) const;
    // Lays the tabs out: their rectangles, the number of rows and whether the arrows are needed.
    void Layout();
    RECT ArrowRect(bool right) const;
    // Whether a client point lies on the scrolling arrows (once laid out).
    bool OnArrows(POINT pt) const {
        // The strip above the arrows counts as well, matching the test in HitTest.
        return arrows_ && pt.y < ArrowRect(false).bottom && pt.x >= ArrowRect(false).left;
    }
    int HitTest(POINT pt, UINT* flags);
    BOOL ChangeSelection(int to);
    RECT DisplayRect() const;
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void ScrollTabs(bool right);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemExtra(WPARAM wParam, LPARAM lParam);
    LRESULT OnAdjustRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPadding(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRowCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMinTabWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnHighlightItem(WPARAM wParam, LPARAM lParam);
    // Makes the tooltip's tools match the tabs: one per tab, id its index, over its rectangle.
    void SyncTools();

    std::vector<Tab> tabs_;
    // One rectangle per tab in client coordinates, as of the last Layout.
    std::vector<RECT> rects_;
    int rows_ = 1;
    bool arrows_ = false;
    // The leftmost tab shown. Layout sets it back to 0 whenever there are no arrows.
    int first_ = 0;
    // The current tab, or -1 for none. Inserting and deleting shift it so that it stays on the
    // same tab.
    int cur_ = -1;
    // Moves together with cur_, except that TCM_SETCURFOCUS on a TCS_BUTTONS control moves it
    // alone.
    int focus_ = -1;
    // The height counts whenever it is above 0, the width only with TCS_FIXEDWIDTH as well.
    SIZE fixed_{0, 0};
    SIZE padding_{6, 3};
    // Negative stands for the default of 42.
    int minWidth_ = -1;
    // Set by the application and not destroyed here.
    HIMAGELIST images_ = nullptr;
    // The tooltip in use: the control's own, or one given with TCM_SETTOOLTIPS.
    HWND tips_ = nullptr;
    HWND ownTips_ = nullptr; // made for TCS_TOOLTIPS, so destroyed with the control
};

// A fixed height wins; otherwise the taller of font and image, plus padding above and below and
// one pixel. With the default padding, a 12-pixel font gives 12 + 6 + 1 = 19, and 16-pixel images
// raise that to 23.
int TabControl::RowHeight() const {
    if (fixed_.cy > 0)
        return fixed_.cy;
    int h = FontHeight(Font());
    int cx = 0, cy = 0;
    if (images_ && ImageList_GetIconSize(images_, &cx, &cy))
        h = std::max(h, cy);
    return h + 2 * padding_.cy + 1;
}

// Text plus padding on both sides, plus the image and a gap of 3, but no less than the minimum.
// With the default padding, text of 20 gives 32 and is raised to 42; text of 60 with a 16-pixel
// image gives 60 + 12 + 19 = 91. A fixed width skips the minimum.
int TabControl::TabWidth(int i) const {
    if ((Style() & TCS_FIXEDWIDTH) && fixed_.cx > 0)
        return fixed_.cx;
    const Tab& tab = tabs_[static_cast<size_t>(i)];
    int width = TextWidth(Font(), tab.text.text) + 2 * padding_.cx;
    int cx = 0, cy = 0;
    if (images_ && tab.image >= 0 && ImageList_GetIconSize(images_, &cx, &cy))
        width += cx + 3;
    int minimum = minWidth_ >= 0 ? minWidth_ : 42;
    return std::max(width, minimum);
}

void TabControl::Layout() {
    RECT client;
    GetClientRect(hwnd, &client);
    rects_.assign(tabs_.size(), RECT{});
    int h = RowHeight();
    bool multi = Style() & TCS_MULTILINE;
    int limit = client.right - kMargin;
    int total = kMargin;
    for (int i = 0; i < Count(); ++i)
        total += TabWidth(i);
    // Five tabs of 42 need 2 + 210 = 212, so a client width of 200 brings up the arrows.
    arrows_ = !multi && total > client.right;
    if (!arrows_)
        first_ = 0;
    // Deleting tabs or scrolling may have left first_ past the end. The inner max keeps the upper
    // bound from falling below 0 when there are no tabs.
    first_ = std::clamp(first_, 0, std::max(0, Count() - 1));
    int x = kMargin, row = 0;
    // The width of the tabs scrolled off. Subtracting it puts those tabs to the left of the client
    // area, while x goes on counting from the first tab.
    int offset = 0;
    for (int i = 0; i < first_; ++i)
        offset += TabWidth(i);
    for (int i = 0; i < Count(); ++i) {
        int w = TabWidth(i);
        // A tab that is first in its row does not wrap, so one wider than the control gets a row
        // to itself instead of leaving an empty row above it. In a client width of 100 the limit
        // is 98: tabs of 42 end at 44 and 86, and the third would end at 128, so it starts row 1.
        if (multi && x > kMargin && x + w > limit) {
            x = kMargin;
            ++row;
        }
        int left = x - (multi ? 0 : offset);
        rects_[static_cast<size_t>(i)] = RECT{left, kMargin + row * h, left + w, kMargin + (row + 1) * h};
        x += w;
    }
    rows_ = row + 1;
}

// The arrows sit side by side at the right end of the first row: in a client width of 200, the
// left one spans 168 to 184 and the right one 184 to 200. Whether they are shown at all is for the
// caller to check.
RECT TabControl::ArrowRect(bool right) const {
    RECT client;
    GetClientRect(hwnd, &client);
    int h = RowHeight();
    int left = client.right - 2 * kArrowWidth + (right ? kArrowWidth : 0);
    return RECT{left, kMargin, left + kArrowWidth, kMargin + h};
}

// Lays out first, so a hit is judged against the tabs as they are now. Returns the tab's index or
// -1; flags is written on every path and must not be null.
int TabControl::HitTest(POINT pt, UINT* flags) {
    Layout();
    *flags = TCHT_NOWHERE;
    // The arrows lie over tabs that run on beneath them, so a point there must not hit the hidden
    // tab.
    if (arrows_) {
        RECT l = ArrowRect(false);
        if (pt.x >= l.left && pt.y < l.bottom)
            return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        const RECT& r = rects_[static_cast<size_t>(i)];
        if (PtInRect(&r, pt)) {
            int cx = 0, cy = 0;
            // The image's part runs from the tab's left edge, padding included: with padding 6 and
            // a 16-pixel image, the first 22 pixels count as the icon.
            bool onImage = images_ && tabs_[static_cast<size_t>(i)].image >= 0 &&
                           ImageList_GetIconSize(images_, &cx, &cy) && pt.x < r.left + padding_.cx + cx;
            *flags = onImage ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
            return i;
        }
    }
    return -1;
}

// The announced change of tab, used for clicks, arrow keys and TCM_SETCURFOCUS. TCM_SETCURSEL does
// not come through here, so a change made that way sends no notifications.
BOOL TabControl::ChangeSelection(int to) {
    if (!Valid(to) || to == cur_)
        return FALSE;
    // A nonzero answer refuses the change. The parent's handler may also destroy the control or
    // delete tabs, so the window is checked before any member is read, and the index is checked
    // again.
    if (Notify(TCN_SELCHANGING) || !IsWindow(hwnd) || !Valid(to))
        return FALSE;
    // Stored before TCN_SELCHANGE goes out, so a parent that asks for the current tab in its
    // handler gets the new one.
    cur_ = focus_ = to;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(TCN_SELCHANGE);
    return TRUE;
}

void TabControl::SyncTools() {
    // Also covers a tooltip that has been destroyed since it was set.
    if (!IsWindow(tips_))
        return;
    Layout();
    // The window and the id together identify a tool, so each request below starts from a fresh
    // structure with just these filled in.
    auto info = [&](int i) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = hwnd;
        ti.uId = static_cast<UINT_PTR>(i);
        return ti;
    };
    for (int i = 0; i < Count(); ++i) {
        TOOLINFO ti = info(i);
        bool known = SendMessage(tips_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti));
        // Set after the query, which may fill the structure with the tool's old rectangle.
        ti.rect = rects_[static_cast<size_t>(i)];
        if (known) {
            SendMessage(tips_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
        } else {
            // Makes the tooltip ask for the text when it needs it. The question comes to this
            // control, and OnNotify passes it to the parent.
            ti.lpszText = LPSTR_TEXTCALLBACK;
            SendMessage(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        }
    }
    // Removes the tools of tabs that no longer exist. Ids run without gaps, so the first unknown
    // one ends the loop: going from five tabs to three deletes 3 and 4 and stops at 5.
    for (int i = Count();; ++i) {
        TOOLINFO ti = info(i);
        if (!SendMessage(tips_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)))
            break;
        SendMessage(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// Uses rows_, so Layout must have run. With one row of height 19, the area of a button-style
// control starts at y = 2 + 19 + 3 = 24; otherwise it starts at (4, 23) and ends 4 short of the
// right and bottom edges.
RECT TabControl::DisplayRect() const {
    RECT client;
    GetClientRect(hwnd, &client);
    if (Style() & TCS_BUTTONS)
        return RECT{0, kMargin + rows_ * RowHeight() + 3, client.right, client.bottom};
    return RECT{kMargin + 2, kMargin + rows_ * RowHeight() + 2, client.right - kMargin - 2,
                client.bottom - kMargin - 2};
}

// Ignores the dirty rectangle and draws the whole control, starting by filling the background.
void TabControl::Paint(HDC dc, const RECT&) {
    Layout();
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    bool buttons = Style() & TCS_BUTTONS;
    int bodyTop = kMargin + rows_ * RowHeight();
    if (!buttons)
        FrameSolid(dc, RECT{0, bodyTop, client.right, client.bottom}, shadow);
    platform::ScopedSelect useFont(dc, Font());
    for (int i = 0; i < Count(); ++i) {
        RECT r = rects_[static_cast<size_t>(i)];
        bool selected = i == cur_;
        const Tab& tab = tabs_[static_cast<size_t>(i)];
        // The current tab is drawn larger than its rectangle. In the last row, the extra pixel at
        // the bottom covers the display area's frame line, which joins the tab to its page.
        if (selected && !buttons)
            r = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
        if (Style() & TCS_OWNERDRAWFIXED) {
            platform::SendDrawItem(hwnd, ODT_TAB, static_cast<UINT>(i), selected ? ODS_SELECTED : 0, dc, r,
                                   static_cast<ULONG_PTR>(tab.lParam));
            // The parent's drawing code may have destroyed the control, so nothing more may be
            // read from it then.
            if (!IsWindow(hwnd))
                return;
            // An owner-drawn tab gets no edges, image, text or focus rectangle from here.
            continue;
        }
        // Highlighting takes precedence over the look of a selected button.
        COLORREF face = (tab.state & TCIS_HIGHLIGHTED) ? GetSysColor(COLOR_HIGHLIGHT)
                        : buttons && selected          ? GetSysColor(COLOR_3DLIGHT)
                                                       : GetSysColor(COLOR_BTNFACE);
        FillSolid(dc, r, face);
        // Left, top and right edges; the current tab stays open towards the display area.
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, shadow);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, shadow);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, shadow);
        if (buttons)
            FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, shadow);
        RECT inner{r.left + padding_.cx, r.top, r.right - padding_.cx, r.bottom};
        int cx = 0, cy = 0;
        if (images_ && tab.image >= 0 && ImageList_GetIconSize(images_, &cx, &cy)) {
            ImageList_Draw(images_, tab.image, dc, inner.left, (inner.top + inner.bottom - cy) / 2,
                           ILD_TRANSPARENT);
            // The same gap of 3 that TabWidth adds; the two must stay equal or the text no longer
            // fits its tab.
            inner.left += cx + 3;
        }
        COLORREF ink =
            (tab.state & TCIS_HIGHLIGHTED) ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT);
        DrawCellText(dc, tab.text.text, inner, DT_CENTER, ink);
        if (selected && i == focus_ && GetFocus() == hwnd) {
            RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 2};
            DrawFocusRect(dc, &focus);
        }
    }
    // Drawn last, so that the arrows cover the tabs running beneath them.
    if (arrows_) {
        for (bool right : {false, true}) {
            RECT a = ArrowRect(right);
            FillSolid(dc, a, GetSysColor(COLOR_BTNFACE));
            FrameSolid(dc, a, shadow);
            int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
            // Builds a triangle from four columns 1, 3, 5 and 7 pixels high. The right arrow has
            // its tip at cx + 2 and widens leftwards; the left one mirrors it from cx - 2.
            for (int k = 0; k < 4; ++k)
                for (int y = cy - k; y <= cy + k; ++y)
                    SetPixel(dc, right ? cx + 2 - k : cx - 2 + k, y, GetSysColor(COLOR_BTNTEXT));
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const TabControl::Table& TabControl::Messages() {
    // Double clicks share the handler for single presses, so quick clicks on an arrow scroll once
    // for each press.
    static const Table table{
        {WM_CREATE, &TabControl::OnCreate},
        {WM_DESTROY, &TabControl::OnDestroy},
        {WM_NOTIFY, &TabControl::OnNotify},
        {TCM_GETTOOLTIPS, &TabControl::OnGetToolTips},
        {TCM_SETTOOLTIPS, &TabControl::OnSetToolTips},
        {WM_SIZE, &TabControl::OnSize},
        {WM_GETDLGCODE, &TabControl::OnGetDlgCode},
        {WM_NCHITTEST, &TabControl::OnNcHitTest},
        {WM_LBUTTONDOWN, &TabControl::OnLButtonDown},
        {WM_LBUTTONDBLCLK, &TabControl::OnLButtonDown},
        {WM_LBUTTONUP, &TabControl::OnLButtonUp},
        {WM_RBUTTONUP, &TabControl::OnRButtonUp},
        {WM_KEYDOWN, &TabControl::OnKeyDown},
        {TCM_GETIMAGELIST, &TabControl::OnGetImageList},
        {TCM_SETIMAGELIST, &TabControl::OnSetImageList},
        {TCM_GETITEMCOUNT, &TabControl::OnGetItemCount},
        {TCM_INSERTITEMA, &TabControl::OnInsertItem},
        {TCM_SETITEMA, &TabControl::OnSetItem},
        {TCM_GETITEMA, &TabControl::OnGetItem},
        {TCM_DELETEITEM, &TabControl::OnDeleteItem},
        {TCM_DELETEALLITEMS, &TabControl::OnDeleteAllItems},
        {TCM_GETITEMRECT, &TabControl::OnGetItemRect},
        {TCM_GETCURSEL, &TabControl::OnGetCurSel},
        {TCM_SETCURSEL, &TabControl::OnSetCurSel},
        {TCM_GETCURFOCUS, &TabControl::OnGetCurFocus},
        {TCM_SETCURFOCUS, &TabControl::OnSetCurFocus},
        {TCM_HITTEST, &TabControl::OnHitTest},
        {TCM_SETITEMEXTRA, &TabControl::OnSetItemExtra},
        {TCM_ADJUSTRECT, &TabControl::OnAdjustRect},
        {TCM_SETITEMSIZE, &TabControl::OnSetItemSize},
        {TCM_SETPADDING, &TabControl::OnSetPadding},
        {TCM_GETROWCOUNT, &TabControl::OnGetRowCount},
        {TCM_SETMINTABWIDTH, &TabControl::OnSetMinTabWidth},
        {TCM_HIGHLIGHTITEM, &TabControl::OnHighlightItem},
    };
    return table;
}

// The mouse messages go on to the tips, over tools placed on the tabs as they are now.
bool TabControl::Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    // Updating the tools here means that no handler which changes tabs has to think of the
    // tooltip.
    if (tips_ && IsMouseMessage(message)) {
        SyncTools();
        RelayToTips(tips_, message, wParam, lParam);
    }
    // The message is not used up; its own handler still runs.
    return false;
}

LRESULT TabControl::OnCreate(WPARAM, LPARAM) {
    if (Style() & TCS_TOOLTIPS) {
        ownTips_ =
            CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, nullptr, nullptr);
        // From here on tips_ may be replaced, while ownTips_ remembers which window to destroy.
        tips_ = ownTips_;
    }
    return 0;
}

LRESULT TabControl::OnDestroy(WPARAM, LPARAM) {
    // Only the control's own tooltip is destroyed; one set by the application is left alone. It
    // may already be gone, hence the check.
    if (IsWindow(ownTips_))
        DestroyWindow(ownTips_);
    tips_ = ownTips_ = nullptr;
    return 0;
}

LRESULT TabControl::OnNotify(WPARAM wParam, LPARAM lParam) {
    // The tooltip asks the window of its tools, this control; the parent gives the answers.
    if (tips_ && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == tips_)
        return SendMessage(GetParent(hwnd), WM_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT TabControl::OnGetToolTips(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(tips_);
}

LRESULT TabControl::OnSetToolTips(WPARAM wParam, LPARAM) {
    // Null stops the relaying of mouse messages. The control's own tooltip is not destroyed here
    // but in OnDestroy.
    tips_ = reinterpret_cast<HWND>(wParam);
    return 0;
}

LRESULT TabControl::OnSize(WPARAM, LPARAM) {
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT TabControl::OnGetDlgCode(WPARAM, LPARAM) {
    // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls, and
    // OnKeyDown would not see them.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT TabControl::OnNcHitTest(WPARAM, LPARAM lParam) {
    // Only the tabs and their arrows are the control's: the pages lie beneath its body, and the
    // mouse goes through to them.
    POINT pt = PointOf(lParam);
    ScreenToClient(hwnd, &pt);
    UINT flags = 0;
    // The order matters: HitTest lays the tabs out, and OnArrows relies on that.
    return HitTest(pt, &flags) >= 0 || OnArrows(pt) ? HTCLIENT : HTTRANSPARENT;
}

LRESULT TabControl::OnLButtonDown(WPARAM, LPARAM lParam) {
    POINT pt = PointOf(lParam);
    // OnArrows reads arrows_, which must match the present tabs and size.
    Layout();
    if (OnArrows(pt)) {
        ScrollTabs(pt.x >= ArrowRect(true).left);
        return 0;
    }
    UINT flags = 0;
    int i = HitTest(pt, &flags);
    // Focus is taken before the tab changes, and only for a press on a tab.
    if (i >= 0 && !(Style() & TCS_FOCUSNEVER) && GetFocus() != hwnd)
        SetFocus(hwnd);
    if (i >= 0)
        ChangeSelection(i);
    return 0;
}

// An arrow shows the next tab on its side, while there is one hidden there.
void TabControl::ScrollTabs(bool right) {
    // The width from the first shown tab to the last decides whether anything is still hidden on
    // the right.
    int total = 0;
    for (int i = first_; i < Count(); ++i)
        total += TabWidth(i);
    RECT client;
    GetClientRect(hwnd, &client);
    // The room for tabs ends before the arrows: 200 - 32 - 2 = 166 in a client width of 200. Five
    // tabs of 42 need 210, then 168, then 126, so the right arrow works twice. A last tab wider
    // than the room can push first_ past the end, which Layout puts right.
    if (right && total > client.right - 2 * kArrowWidth - kMargin)
        ++first_;
    else if (!right && first_ > 0)
        --first_;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT TabControl::OnLButtonUp(WPARAM, LPARAM) {
    // The tab changes on the press, so the parent gets TCN_SELCHANGE before this click.
    Notify(NM_CLICK);
    return 0;
}

LRESULT TabControl::OnRButtonUp(WPARAM, LPARAM) {
    Notify(NM_RCLICK);
    return 0;
}

LRESULT TabControl::OnKeyDown(WPARAM wParam, LPARAM) {
    NMTCKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(wParam);
    Notify(&nm.hdr, TCN_KEYDOWN);
    // The parent hears of the key first and may destroy the control in its handler.
    if (!IsWindow(hwnd))
        return 0;
    // The keys stop at either end rather than wrapping round. With no current tab (-1), Left does
    // nothing and Right goes to tab 0.
    if (wParam == VK_LEFT && cur_ > 0)
        ChangeSelection(cur_ - 1);
    else if (wParam == VK_RIGHT && cur_ + 1 < Count())
        ChangeSelection(cur_ + 1);
    return 0;
}

LRESULT TabControl::OnGetImageList(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(images_);
}

LRESULT TabControl::OnSetImageList(WPARAM, LPARAM lParam) {
    // The previous list goes back to the caller, who stays responsible for it.
    HIMAGELIST old = std::exchange(images_, reinterpret_cast<HIMAGELIST>(lParam));
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT TabControl::OnGetItemCount(WPARAM, LPARAM) {
    return Count();
}

LRESULT TabControl::OnInsertItem(WPARAM wParam, LPARAM lParam) {
    auto* in = reinterpret_cast<TCITEM*>(lParam);
    if (!in)
        return -1;
    // An index past the end appends, and a negative one inserts at the front.
    int at = std::clamp(static_cast<int>(wParam), 0, Count());
    Tab tab;
    if (in->mask & TCIF_TEXT)
        tab.text.Set(in->pszText);
    if (in->mask & TCIF_IMAGE)
        tab.image = in->iImage;
    if (in->mask & TCIF_PARAM)
        tab.lParam = in->lParam;
    if (in->mask & TCIF_STATE)
        tab.state = in->dwState & in->dwStateMask;
    tabs_.insert(tabs_.begin() + at, tab);
    // Keeps the same tab current: with tab 1 current, inserting at 0 makes it 2. The -1 for none
    // is below any position and stays as it is.
    if (cur_ >= at)
        ++cur_;
    if (focus_ >= at)
        ++focus_;
    // With no current tab, tab 0 becomes current, without any notification.
    if (cur_ < 0)
        cur_ = focus_ = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return at;
}

LRESULT TabControl::OnSetItem(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    int i = static_cast<int>(wParam);
    if (!item || !Valid(i))
        return FALSE;
    Tab& tab = tabs_[static_cast<size_t>(i)];
    if (item->mask & TCIF_TEXT)
        tab.text.Set(item->pszText);
    if (item->mask & TCIF_IMAGE)
        tab.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        tab.lParam = item->lParam;
    // Only the bits in the mask change: a mask of TCIS_HIGHLIGHTED with a state of 0 clears the
    // highlight and keeps the rest.
    if (item->mask & TCIF_STATE)
        tab.state = (tab.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT TabControl::OnGetItem(WPARAM wParam, LPARAM lParam) {
    // The structure works both ways: the caller fills in the mask, the text buffer with its size,
    // and the state mask, and the answers go into the other fields.
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    int i = static_cast<int>(wParam);
    if (!item || !Valid(i))
        return FALSE;
    const Tab& tab = tabs_[static_cast<size_t>(i)];
    if (item->mask & TCIF_TEXT)
        CopyText(tab.text.text, item->pszText, item->cchTextMax);
    if (item->mask & TCIF_IMAGE)
        item->iImage = tab.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = tab.lParam;
    if (item->mask & TCIF_STATE)
        item->dwState = tab.state & item->dwStateMask;
    return TRUE;
}

LRESULT TabControl::OnDeleteItem(WPARAM wParam, LPARAM) {
    int i = static_cast<int>(wParam);
    if (!Valid(i))
        return FALSE;
    tabs_.erase(tabs_.begin() + i);
    // Deleting the current tab leaves none current and tells the parent nothing; later tabs move
    // down by one.
    if (cur_ == i)
        cur_ = -1;
    else if (cur_ > i)
        --cur_;
    // Must come after cur_ has been adjusted. With tab 3 current and the focus on 1, deleting 1
    // makes cur_ 2, and the focus follows to 2.
    if (focus_ == i)
        focus_ = cur_;
    else if (focus_ > i)
        --focus_;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT TabControl::OnDeleteAllItems(WPARAM, LPARAM) {
    tabs_.clear();
    cur_ = focus_ = -1;
    first_ = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT TabControl::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    int i = static_cast<int>(wParam);
    if (!r || !Valid(i))
        return FALSE;
    // Tabs scrolled off to the left get rectangles with negative coordinates.
    Layout();
    *r = rects_[static_cast<size_t>(i)];
    return TRUE;
}

LRESULT TabControl::OnGetCurSel(WPARAM, LPARAM) {
    return cur_;
}

LRESULT TabControl::OnSetCurSel(WPARAM wParam, LPARAM) {
    int old = cur_;
    int i = static_cast<int>(wParam);
    // An index out of range, -1 included, changes nothing, so the selection can't be cleared this
    // way. The answer is then -1, the same as when no tab was current before.
    if (!Valid(i))
        return -1;
    cur_ = focus_ = i;
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT TabControl::OnGetCurFocus(WPARAM, LPARAM) {
    return focus_;
}

LRESULT TabControl::OnSetCurFocus(WPARAM wParam, LPARAM) {
    int i = static_cast<int>(wParam);
    if (!Valid(i))
        return 0;
    // In a button-style control only the focus moves; otherwise this is a full change of tab,
    // which the parent may refuse. The answer is 0 either way.
    if (Style() & TCS_BUTTONS) {
        focus_ = i;
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        ChangeSelection(i);
    }
    return 0;
}

LRESULT TabControl::OnHitTest(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
    return info ? HitTest(info->pt, &info->flags) : -1;
}

LRESULT TabControl::OnSetItemExtra(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT TabControl::OnAdjustRect(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r)
        return 0;
    // DisplayRect depends on the number of rows, so the tabs are laid out first.
    Layout();
    RECT client;
    GetClientRect(hwnd, &client);
    RECT display = DisplayRect();
    int left = display.left, top = display.top, right = client.right - display.right,
        bottom = client.bottom - display.bottom;
    // TRUE grows a display rectangle to the control's; FALSE shrinks the control's to its display.
    int grow = wParam ? 1 : -1;
    // With one row of height 19 the margins are 4, 23, 4 and 4, so FALSE turns (0, 0, 200, 100)
    // into (4, 23, 196, 96), and TRUE turns that back.
    r->left -= grow * left;
    r->top -= grow * top;
    r->right += grow * right;
    r->bottom += grow * bottom;
    return 0;
}

LRESULT TabControl::OnSetItemSize(WPARAM, LPARAM lParam) {
    // Taken before the new size is stored. The width reads 0 while none is fixed, but the height
    // is the one actually in use.
    LRESULT old = MAKELPARAM(fixed_.cx > 0 ? fixed_.cx : 0, RowHeight());
    fixed_ = SIZE{LOWORD(lParam), HIWORD(lParam)};
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT TabControl::OnSetPadding(WPARAM, LPARAM lParam) {
    padding_ = SIZE{LOWORD(lParam), HIWORD(lParam)};
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT TabControl::OnGetRowCount(WPARAM, LPARAM) {
    // The count depends on the present width and tabs, so it is worked out afresh.
    Layout();
    return rows_;
}

LRESULT TabControl::OnSetMinTabWidth(WPARAM, LPARAM lParam) {
    // Reports the width in effect, so the default shows as 42 and not as the stored negative
    // number.
    int old = minWidth_ >= 0 ? minWidth_ : 42;
    minWidth_ = static_cast<int>(lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT TabControl::OnHighlightItem(WPARAM wParam, LPARAM lParam) {
    int i = static_cast<int>(wParam);
    if (!Valid(i))
        return FALSE;
    DWORD& state = tabs_[static_cast<size_t>(i)].state;
    // Only the low word of lParam is the switch. Highlighting is separate from being current, and
    // several tabs may have it at once.
    state = LOWORD(lParam) ? state | TCIS_HIGHLIGHTED : state & ~static_cast<DWORD>(TCIS_HIGHLIGHTED);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// A namespace-scope object ties the class name to the window procedure, so CTabCtrl::Create can
// simply name the class.
const SystemClass tabControlClass(ControlClass(WC_TABCONTROL, ControlProc<TabControl>));

} // namespace
} // namespace platform

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<LONG>(
        Send(TCM_INSERTITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEM item{};
    item.mask = nMask;
    // TCITEM has a non-const text pointer because the same structure also receives text; inserting
    // only takes text from it.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    // The mask names the text alone, so the zero image is ignored and the tab keeps its default of
    // no image.
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    // The caller must fill in the mask beforehand, and for text also a buffer and its size.
    return static_cast<BOOL>(
        Send(TCM_GETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<BOOL>(
        Send(TCM_SETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    return static_cast<BOOL>(
        Send(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
    Send(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

CSize CTabCtrl::SetItemSize(CSize size) {
    // Width and height travel as 16 bits each, both in the request and in the old size that comes
    // back.
    auto old = static_cast<DWORD>(Send(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(old), HIWORD(old));
}

void CTabCtrl::SetPadding(CSize size) {
    Send(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
    // A null pImageList takes the images away from the tabs.
    auto old = reinterpret_cast<HIMAGELIST>(
        Send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    // The object from FromHandle may be a temporary one, so callers should not keep the pointer.
    return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CTabCtrl::GetImageList() const {
    auto list = reinterpret_cast<HIMAGELIST>(Send(TCM_GETIMAGELIST));
    return list ? CImageList::FromHandle(list) : nullptr;
}
