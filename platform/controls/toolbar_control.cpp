// The tool-bar control: a row of buttons with pictures from a bitmap strip or an image list, flat,
// wrapping when asked, with check and check-group buttons, drop-down buttons (TBN_DROPDOWN) and
// tooltips asked from the parent. A click sends WM_COMMAND with the button's command id.
#include "platform/controls/toolbar_control.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/custom_draw.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/controls/toolbar_layout.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

const int kSeparatorWidth = 8;
const int kDropArrowWidth = 14;

// The window behind the tool-bar class: messages arrive through the table in Messages, change
// buttons_ or the sizes, and Layout turns those into rects_, rows_ and extent_, which hit testing,
// painting and the tooltips read. Because several setters only invalidate, the handlers that need
// current geometry call Layout themselves first. Button positions are indexes, while most messages
// name a button by command id and go through IndexOf.
class Toolbar : public TableControl<Toolbar> {
public:
    explicit Toolbar(HWND window) : TableControl(window, kPaintsWhole) {}
    ~Toolbar() override;
    static const Table& Messages();

private:
    int Count() const { return static_cast<int>(buttons_.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    int IndexOf(int command) const;
    // Commands and notifications go to the window set by TB_SETPARENT, or to the real parent while
    // none is set.
    HWND Target() const { return notify_ ? notify_ : GetParent(hwnd); }
    LRESULT NotifyTarget(NMHDR* hdr, UINT code) const { return SendNotifyTo(Target(), hwnd, hdr, code); }
    std::string TextOf(const TBBUTTON& b) const;
    std::string ShownText(const TBBUTTON& b) const;
    int WidthOf(const TBBUTTON& b, SIZE uniform) const;
    SIZE ButtonSize() const;
    // Such a button is kDropArrowWidth wider than WidthOf says; Layout adds that width and
    // PaintButton takes it off again for the picture and text.
    bool HasArrow(const TBBUTTON& b) const {
        return (b.fsStyle & BTNS_DROPDOWN) &&
               ((ex_ & TBSTYLE_EX_DRAWDDARROWS) || (b.fsStyle & BTNS_WHOLEDROPDOWN));
    }
    void Layout();
    int HitTest(POINT pt) const;
    bool OnArrow(int i, POINT pt) const;
    void Insert(int at, const TBBUTTON& b);
    void SetState(int i, BYTE state);
    void Press(int i, POINT pt);
    void Release(POINT pt);
    void SetHot(int i);
    void SyncTools();
    // Lays the buttons out again, moves their tools and repaints.
    void Relayout() {
        Layout();
        SyncTools();
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    UINT DrawState(int i) const;
    void Paint(HDC dc, const RECT& dirty) override;
    void PaintSeparator(HDC dc, const RECT& r) const;
    void PaintButton(HDC dc, int i, const NMTBCUSTOMDRAW& cd, DWORD answer);

    // The messages, one handler each.
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PressAt(POINT pt, bool dbl);
    LRESULT RectOf(int i, LPARAM out);
    LRESULT SetStateBit(WPARAM command, LPARAM on, BYTE bit);
    LRESULT HasStateBit(WPARAM command, BYTE bit) const;
    void AddResourceStrings(const std::string& all);
    LRESULT SwapImageList(HIMAGELIST& slot, LPARAM lParam);
    int ButtonInfoIndex(WPARAM wParam, const TBBUTTONINFO& info) const;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonStructSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddButtons(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandToIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnAutoSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnCheckButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnIndeterminate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMarkButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsButtonEnabled(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsButtonChecked(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsButtonPressed(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsButtonHidden(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsButtonIndeterminate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddBitmap(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHotImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDisabledImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHotImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDisabledImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHotItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHotItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetExtendedStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetButtonInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMaxSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCmdId(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMaxTextRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnCustomize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSaveRestore(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetParent(WPARAM wParam, LPARAM lParam);

    // rects_ runs parallel to buttons_ but is only brought to the same length by Layout, so a
    // change to the number of buttons must be followed by a layout before rects_ is indexed.
    std::vector<TBBUTTON> buttons_;
    std::vector<RECT> rects_;
    // Buttons refer to these texts by index through iString, so entries are only ever appended;
    // removing one would shift the text of other buttons.
    std::vector<std::string> strings_;
    SIZE bitmap_{16, 15};
    // The smallest uniform button; ButtonSize enlarges it when text needs more room. The defaults
    // leave 7 pixels around the picture: 16 + 7 = 23 and 15 + 7 = 22.
    SIZE button_{23, 22};
    // These lists belong to the caller: the bar stores the handles and hands the old one back when
    // a list is replaced, but never destroys them.
    HIMAGELIST images_ = nullptr, hotImages_ = nullptr, disabledImages_ = nullptr;
    // Made by the bar itself for TB_ADDBITMAP pictures and destroyed with it; used for drawing
    // when no image list applies.
    HIMAGELIST strip_ = nullptr;
    DWORD ex_ = 0;
    HWND notify_ = nullptr;
    HWND tips_ = nullptr;
    // True only for a tooltip window the bar created in OnCreate, which it then has to destroy.
    bool ownTips_ = false;
    // Index of the button the mouse is holding down, or -1. Like hot_, it is an index, so
    // inserting or deleting buttons has to adjust it.
    int pressed_ = -1;
    int hot_ = -1;
    int rows_ = 1;
    int maxTextRows_ = 1;
    // Width of the widest row and total height of the rows, as the last Layout found them.
    SIZE extent_{0, 0};
};

Toolbar::~Toolbar() {
    if (strip_)
        ImageList_Destroy(strip_);
    // The tips are a popup owned by this window, and the system may already have destroyed them
    // along with their owner, hence the IsWindow test.
    if (ownTips_ && IsWindow(tips_))
        DestroyWindow(tips_);
}

// With duplicate command ids the first button wins. Separators are searched too, so a lookup of 0
// can find one whose id is 0. An unknown id gives -1, which Valid rejects.
int Toolbar::IndexOf(int command) const {
    for (int i = 0; i < Count(); ++i)
        if (buttons_[static_cast<size_t>(i)].idCommand == command)
            return i;
    return -1;
}

std::string Toolbar::TextOf(const TBBUTTON& b) const {
    if (b.iString >= 0 && static_cast<size_t>(b.iString) < strings_.size())
        return strings_[static_cast<size_t>(b.iString)];
    // A value too large for a 16-bit index is taken as a pointer to the text itself. The bar keeps
    // only the pointer, so the caller's string must live as long as the button uses it.
    if (b.iString > 0xFFFF)
        return reinterpret_cast<LPCSTR>(b.iString);
    return {};
}

// What the button shows under or beside its picture: nothing when the bar shows no text rows, and
// on a list-style bar with mixed buttons only for buttons that ask for it.
std::string Toolbar::ShownText(const TBBUTTON& b) const {
    if (maxTextRows_ <= 0)
        return {};
    if ((ex_ & TBSTYLE_EX_MIXEDBUTTONS) && (Style() & TBSTYLE_LIST) && !(b.fsStyle & BTNS_SHOWTEXT))
        return {};
    return TextOf(b);
}

// Finds the size shared by the buttons that are not auto-sized. Any text that is shown makes every
// such button as wide as the widest one needs; with no text the answer is button_ unchanged.
SIZE Toolbar::ButtonSize() const {
    SIZE size = button_;
    int widest = 0;
    for (const TBBUTTON& b : buttons_)
        widest = std::max(widest, TextWidth(Font(), ShownText(b)));
    if (widest > 0) {
        bool list = Style() & TBSTYLE_LIST;
        int textHeight = FontHeight(Font());
        // The 10 pixels match PaintButton's list layout: 4 before the picture, 4 between picture
        // and text, 2 after the text. With a 16-pixel picture and a text 40 wide, a list button is
        // 16 + 40 + 10 = 66 wide, while one with the text below is max(23, 40 + 6) = 46.
        size.cx =
            list ? std::max<LONG>(size.cx, bitmap_.cx + widest + 10) : std::max<LONG>(size.cx, widest + 6);
        size.cy = list ? std::max<LONG>(size.cy, textHeight + 6)
                       : std::max<LONG>(size.cy, bitmap_.cy + textHeight + 8);
    }
    return size;
}

// An auto-sized button is as wide as its own picture and text; the others share the widest.
int Toolbar::WidthOf(const TBBUTTON& b, SIZE uniform) const {
    if (!(b.fsStyle & BTNS_AUTOSIZE))
        return uniform.cx;
    int text = TextWidth(Font(), ShownText(b));
    // A picture alone gets the same 7-pixel margin as the default button, so 16 gives 23.
    if (text == 0)
        return bitmap_.cx + 7;
    return (Style() & TBSTYLE_LIST) ? bitmap_.cx + text + 10 : std::max<int>(bitmap_.cx + 7, text + 6);
}

// Walks the buttons left to right and records a rectangle for each visible one, breaking rows on
// width or on request. For example, a wrapping bar 50 wide with items of 23, 23, a separator of 8
// and 23, each 22 high: the buttons take 0 to 46, the separator stays at 46 to 54, and the last
// would reach 77, so it goes to (0, 22). The extent becomes 54 by 44.
void Toolbar::Layout() {
    RECT client;
    GetClientRect(hwnd, &client);
    SIZE size = ButtonSize();
    // Every rectangle is reset first, so a hidden button is left with an empty one and takes no
    // space.
    rects_.assign(buttons_.size(), RECT{});
    bool wrapable = Style() & TBSTYLE_WRAPABLE;
    int x = 0, y = 0, right = 0;
    rows_ = 1;
    for (int i = 0; i < Count(); ++i) {
        const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
        if (b.fsState & TBSTATE_HIDDEN)
            continue;
        // A separator keeps its width, not a picture index, in iBitmap; zero or less means the
        // default of 8.
        int w = (b.fsStyle & BTNS_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth)
                                       : WidthOf(b, size) + (HasArrow(b) ? kDropArrowWidth : 0);
        // Testing x > 0 keeps a button wider than the bar on the row it starts, instead of leaving
        // an empty row above it. Separators may run past the edge, so that none opens a new row by
        // overflowing.
        if (wrapable && x > 0 && x + w > client.right && !(b.fsStyle & BTNS_SEP)) {
            x = 0;
            y += size.cy;
            ++rows_;
        }
        rects_[static_cast<size_t>(i)] = RECT{x, y, x + w, y + size.cy};
        x += w;
        right = std::max(right, x);
        // TBSTATE_WRAP breaks the row after this button, whatever the style and the width left.
        if (b.fsState & TBSTATE_WRAP) {
            x = 0;
            y += size.cy;
            ++rows_;
        }
    }
    // The row still being filled is added only if something stands on it: after a wrapping last
    // button y has already moved past that button's row. An empty bar still counts as one button
    // high.
    extent_ = SIZE{right, y + (x > 0 || Count() == 0 ? size.cy : 0)};
}

// Works on the rectangles as they stand, so callers that may hold old ones lay out first.
// Separators are reported like buttons and callers have to sort them out.
int Toolbar::HitTest(POINT pt) const {
    for (int i = 0; i < Count(); ++i)
        if (!(buttons_[static_cast<size_t>(i)].fsState & TBSTATE_HIDDEN) &&
            PtInRect(&rects_[static_cast<size_t>(i)], pt))
            return i;
    return -1;
}

// Tells whether a press at the point opens the drop-down. Without drawn arrows, or for a
// whole-drop-down button, the entire button does; otherwise only its last 14 pixels, so on a
// button spanning 0 to 37 the arrow begins at x = 23.
bool Toolbar::OnArrow(int i, POINT pt) const {
    const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    if (!(b.fsStyle & BTNS_DROPDOWN))
        return false;
    if (!(ex_ & TBSTYLE_EX_DRAWDDARROWS) || (b.fsStyle & BTNS_WHOLEDROPDOWN))
        return true;
    return pt.x >= rects_[static_cast<size_t>(i)].right - kDropArrowWidth;
}

// Does not lay out; callers insert everything first and then call Relayout once. An index outside
// the bar is moved to the nearest end, so 10 on a bar of three buttons appends.
void Toolbar::Insert(int at, const TBBUTTON& b) {
    at = std::clamp(at, 0, Count());
    buttons_.insert(buttons_.begin() + at, b);
    // The pressed and hot buttons keep their identity when one goes in at or before them. A value
    // of -1 is below any position and stays -1.
    if (pressed_ >= at)
        ++pressed_;
    if (hot_ >= at)
        ++hot_;
}

void Toolbar::SetState(int i, BYTE state) {
    // The idle update sets every button's state after each message: only a change is painted.
    if (buttons_[static_cast<size_t>(i)].fsState == state)
        return;
    buttons_[static_cast<size_t>(i)].fsState = state;
    // The hidden and wrap bits move other buttons, so a changed state needs a new layout as well
    // as a repaint.
    Layout();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Begins a click, or runs the drop-down when the arrow was hit. Separators and disabled buttons
// ignore the press.
void Toolbar::Press(int i, POINT pt) {
    TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    if ((b.fsStyle & BTNS_SEP) || !(b.fsState & TBSTATE_ENABLED))
        return;
    if (OnArrow(i, pt)) {
        NMTOOLBAR nm{};
        nm.iItem = b.idCommand;
        nm.tbButton = b;
        nm.rcButton = rects_[static_cast<size_t>(i)];
        b.fsState |= TBSTATE_PRESSED;
        InvalidateRect(hwnd, nullptr, TRUE);
        // The parent usually opens a menu inside the notification, so the pressed look has to be
        // painted before it is sent.
        UpdateWindow(hwnd);
        // Copied out now because b points into buttons_, which the parent may change during the
        // notification.
        int command = b.idCommand;
        LRESULT answer = NotifyTarget(&nm.hdr, TBN_DROPDOWN);
        // The parent may have destroyed the bar or inserted and deleted buttons, so the old index
        // no longer counts and the button is found again by its command.
        i = IsWindow(hwnd) ? IndexOf(command) : -1;
        if (i < 0)
            return;
        buttons_[static_cast<size_t>(i)].fsState &= ~TBSTATE_PRESSED;
        InvalidateRect(hwnd, nullptr, TRUE);
        // Only this answer lets the press go on as an ordinary click; with any other the
        // notification was the whole action and no WM_COMMAND follows.
        if (answer != TBDDRET_TREATPRESSED)
            return;
    }
    pressed_ = i;
    buttons_[static_cast<size_t>(i)].fsState |= TBSTATE_PRESSED;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Capture brings the button-up here even when the pointer has left the bar, so that Release
    // can end the press.
    SetCapture(hwnd);
}

void Toolbar::Release(POINT pt) {
    int i = pressed_;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged then
    // finds no pressed button and leaves the rest of the click to this method.
    pressed_ = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!Valid(i))
        return;
    TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    b.fsState &= ~TBSTATE_PRESSED;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Letting go away from the pressed button cancels the click: no check changes and no command
    // is sent.
    if (HitTest(pt) != i)
        return;
    // The style is two bits, check (2) and group (4), so the whole value 6 is compared; testing
    // for any bit would also catch plain check buttons.
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // One button of a group of neighbouring check-group buttons is down.
        int first = i, last = i;
        auto inGroup = [&](int k) {
            return Valid(k) &&
                   (buttons_[static_cast<size_t>(k)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
        };
        // Spreads both ways until a button of another kind or the end of the bar. With group
        // buttons at 2, 3 and 4 and a click on 3, the range becomes 2 to 4, and a separator
        // between two groups keeps them apart.
        while (inGroup(first - 1))
            --first;
        while (inGroup(last + 1))
            ++last;
        for (int k = first; k <= last; ++k)
            buttons_[static_cast<size_t>(k)].fsState &= ~TBSTATE_CHECKED;
        // Clicking the button that is already down leaves it down, and the command is still sent.
        b.fsState |= TBSTATE_CHECKED;
    } else if (b.fsStyle & TBSTYLE_CHECK) {
        b.fsState ^= TBSTATE_CHECKED;
    }
    // Sent last, once the check state is final, so the handler reads the new state and is free to
    // change the bar.
    SendMessage(Target(), WM_COMMAND, MAKEWPARAM(b.idCommand, 0), reinterpret_cast<LPARAM>(hwnd));
}

void Toolbar::SetHot(int i) {
    if (i == hot_)
        return;
    hot_ = i;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Rebuilds the tooltip's list of tools from rects_, one per visible button, so a layout has to
// come first whenever positions may have changed.
void Toolbar::SyncTools() {
    if (!tips_)
        return;
    // Deleting a tool moves the others down, so index 0 is fetched each time. The break keeps a
    // tooltip that reports tools but will not return one from looping here forever.
    while (SendMessage(tips_, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        if (!SendMessage(tips_, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)))
            break;
        SendMessage(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    for (int i = 0; i < Count(); ++i) {
        const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
        if ((b.fsStyle & BTNS_SEP) || (b.fsState & TBSTATE_HIDDEN))
            continue;
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        // Naming the bar as the tool's window, with the callback text, makes the tooltip ask the
        // bar for its text when needed; OnNotify passes that question on to the parent.
        ti.hwnd = hwnd;
        ti.uId = static_cast<UINT_PTR>(b.idCommand);
        ti.rect = rects_[static_cast<size_t>(i)];
        ti.lpszText = LPSTR_TEXTCALLBACK;
        SendMessage(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// Translates button state into the custom-draw flags sent to the parent. Disabled is the absence
// of TBSTATE_ENABLED, and hot comes from hot_, since it is not kept in the button.
UINT Toolbar::DrawState(int i) const {
    const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    return ((b.fsState & TBSTATE_PRESSED) ? CDIS_SELECTED : 0) |
           ((b.fsState & TBSTATE_CHECKED) ? CDIS_CHECKED : 0) |
           ((b.fsState & TBSTATE_ENABLED) ? 0 : CDIS_DISABLED) |
           ((b.fsState & TBSTATE_INDETERMINATE) ? CDIS_INDETERMINATE : 0) |
           ((b.fsState & TBSTATE_MARKED) ? CDIS_MARKED : 0) | (i == hot_ ? CDIS_HOT : 0);
}

// Fills the background and draws the visible items, offering each button to the parent through
// custom draw. Separators are drawn without being offered.
void Toolbar::Paint(HDC dc, const RECT&) {
    Layout();
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, Font());
    // The default colours for all buttons. Each button gets its own copy below, so a colour the
    // parent changes for one does not carry over to the next.
    NMTBCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    cd.clrText = GetSysColor(COLOR_BTNTEXT);
    cd.clrMark = GetSysColor(COLOR_HIGHLIGHT);
    cd.clrTextHighlight = GetSysColor(COLOR_HIGHLIGHTTEXT);
    cd.clrBtnFace = GetSysColor(COLOR_BTNFACE);
    cd.clrBtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    cd.clrHighlightHotTrack = GetSysColor(COLOR_HIGHLIGHT);
    cd.nStringBkMode = TRANSPARENT;
    cd.nHLStringBkMode = OPAQUE;
    CustomDrawPass pass(hwnd, Target(), cd.nmcd);
    if (pass.PrePaint()) {
        for (int i = 0; i < Count(); ++i) {
            const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
            RECT r = rects_[static_cast<size_t>(i)];
            if (b.fsState & TBSTATE_HIDDEN)
                continue;
            if (b.fsStyle & BTNS_SEP) {
                PaintSeparator(dc, r);
                continue;
            }
            NMTBCUSTOMDRAW item = cd;
            item.nmcd.rc = r;
            item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(b.idCommand);
            item.nmcd.uItemState = DrawState(i);
            item.nmcd.lItemlParam = static_cast<LPARAM>(b.dwData);
            bool drawItem = pass.ItemPrePaint(item.nmcd);
            // The parent's handler runs inside ItemPrePaint and can destroy the bar or remove
            // buttons, so both are checked again before the button is drawn.
            if (!pass.Alive())
                return;
            if (!Valid(i))
                break;
            if (drawItem)
                PaintButton(dc, i, item, pass.ItemAnswer());
            if (!(pass.ItemAnswer() & CDRF_NEWFONT))
                SelectObject(dc, Font());
            if (!pass.ItemPostPaint(item.nmcd))
                return;
        }
    }
    pass.PostPaint();
    if (pass.Alive())
        SelectObject(dc, oldFont);
}

void Toolbar::PaintSeparator(HDC dc, const RECT& r) const {
    // Two one-pixel lines side by side look like a groove: in a separator from 46 to 54 the middle
    // is 50, giving the shadow at 49 and the highlight at 50.
    int x = (r.left + r.right) / 2;
    FillSolid(dc, RECT{x - 1, r.top + 2, x, r.bottom - 2}, GetSysColor(COLOR_BTNSHADOW));
    FillSolid(dc, RECT{x, r.top + 2, x + 1, r.bottom - 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
}

// `cd` carries the colours, possibly changed by the parent; `answer` its TBCDRF_* wishes.
void Toolbar::PaintButton(HDC dc, int i, const NMTBCUSTOMDRAW& cd, DWORD answer) {
    const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    RECT r = rects_[static_cast<size_t>(i)];
    bool flat = Style() & TBSTYLE_FLAT;
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = cd.clrBtnHighlight;
    bool enabled = b.fsState & TBSTATE_ENABLED;
    bool down = b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED);
    // A disabled button never shows as hot, though hot_ may hold its index.
    bool hot = i == hot_ && enabled;
    if (answer & TBCDRF_USECDCOLORS)
        FillSolid(dc, r, cd.clrBtnFace);
    if (hot && (answer & TBCDRF_HILITEHOTTRACK))
        FillSolid(dc, r, cd.clrHighlightHotTrack);
    else if (b.fsState & TBSTATE_CHECKED && !(b.fsState & TBSTATE_PRESSED))
        FillSolid(dc, r, GetSysColor(COLOR_3DLIGHT));
    // On a flat bar a button has edges only while it is down or hot; otherwise they are always
    // there. Exchanging the two colours makes the button look sunken.
    if ((down || hot || !flat) && !(answer & TBCDRF_NOEDGES)) {
        COLORREF topLeft = down ? shadow : light, bottomRight = down ? light : shadow;
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
        FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    RECT face = r;
    // From here on face is the part left for picture and text, so both centre beside the arrow and
    // not under it.
    if (HasArrow(b)) {
        face.right -= kDropArrowWidth;
        RECT arrow{face.right, r.top, r.right, r.bottom};
        if (ex_ & TBSTYLE_EX_DRAWDDARROWS && (down || hot || !flat))
            FillSolid(dc, RECT{face.right - 1, r.top + 2, face.right, r.bottom - 2}, shadow);
        DrawDownArrow(dc, arrow, enabled ? cd.clrText : GetSysColor(COLOR_GRAYTEXT));
    }
    // Picture and text move one pixel right and down while the button is down, unless the parent
    // asked for no offset.
    int shift = down && !(answer & TBCDRF_NOOFFSET) ? 1 : 0;
    std::string text = ShownText(b);
    bool list = Style() & TBSTYLE_LIST;
    // A 16 by 15 picture in a 23 by 22 face lands at (3, 3). With text below, it stays 3 pixels
    // from the top so the text fits underneath.
    int imageX = list ? face.left + 4 : (face.left + face.right - bitmap_.cx) / 2;
    int imageY = list || text.empty() ? (face.top + face.bottom - bitmap_.cy) / 2 : face.top + 3;
    // First match wins: the disabled list for a disabled button, the hot list for a hot one, then
    // the normal list, and last the bar's own strip.
    HIMAGELIST pictures = !enabled && disabledImages_ ? disabledImages_
                          : hot && hotImages_         ? hotImages_
                          : images_                   ? images_
                                                      : strip_;
    // A negative picture index means the button has no picture to draw.
    if (pictures && b.iBitmap >= 0) {
        // Without a disabled list the normal picture is blended half into the button face to look
        // greyed.
        if (enabled || disabledImages_)
            ImageList_Draw(pictures, b.iBitmap, dc, imageX + shift, imageY + shift, ILD_TRANSPARENT);
        else
            ImageList_DrawEx(pictures, b.iBitmap, dc, imageX, imageY, 0, 0, CLR_NONE,
                             GetSysColor(COLOR_BTNFACE), ILD_BLEND50 | ILD_TRANSPARENT);
    }
    if (!text.empty()) {
        RECT t = list ? RECT{imageX + bitmap_.cx + 4, face.top, face.right - 2, face.bottom}
                      : RECT{face.left + 2, imageY + bitmap_.cy + 1, face.right - 2, face.bottom - 2};
        OffsetRect(&t, shift, shift);
        DrawCellText(dc, text, t, list ? DT_LEFT : DT_CENTER,
                     enabled ? cd.clrText : GetSysColor(COLOR_GRAYTEXT));
    }
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Toolbar::Table& Toolbar::Messages() {
    // Built on first use and shared by all tool bars. Single and double clicks both go to PressAt
    // and differ only in the flag bound here.
    static const Table table{
        {WM_CREATE, &Toolbar::OnCreate},
        {WM_NOTIFY, &Toolbar::OnNotify},
        {WM_SIZE, &Toolbar::OnSize},
        {WM_LBUTTONDOWN, &Toolbar::AtPoint<&Toolbar::PressAt, false>},
        {WM_LBUTTONDBLCLK, &Toolbar::AtPoint<&Toolbar::PressAt, true>},
        {WM_LBUTTONUP, &Toolbar::AtPoint<&Toolbar::Release>},
        {WM_MOUSEMOVE, &Toolbar::OnMouseMove},
        {WM_MOUSELEAVE, &Toolbar::OnMouseLeave},
        {WM_CAPTURECHANGED, &Toolbar::OnCaptureChanged},
        {TB_BUTTONSTRUCTSIZE, &Toolbar::OnButtonStructSize},
        {TB_ADDBUTTONSA, &Toolbar::OnAddButtons},
        {TB_INSERTBUTTONA, &Toolbar::OnInsertButton},
        {TB_DELETEBUTTON, &Toolbar::OnDeleteButton},
        {TB_GETBUTTON, &Toolbar::OnGetButton},
        {TB_BUTTONCOUNT, &Toolbar::OnButtonCount},
        {TB_COMMANDTOINDEX, &Toolbar::OnCommandToIndex},
        {TB_GETITEMRECT, &Toolbar::OnGetItemRect},
        {TB_GETRECT, &Toolbar::OnGetRect},
        {TB_SETBUTTONSIZE, &Toolbar::OnSetButtonSize},
        {TB_SETBITMAPSIZE, &Toolbar::OnSetBitmapSize},
        {TB_GETBUTTONSIZE, &Toolbar::OnGetButtonSize},
        {TB_AUTOSIZE, &Toolbar::OnAutoSize},
        {TB_ENABLEBUTTON, &Toolbar::OnEnableButton},
        {TB_CHECKBUTTON, &Toolbar::OnCheckButton},
        {TB_PRESSBUTTON, &Toolbar::OnPressButton},
        {TB_HIDEBUTTON, &Toolbar::OnHideButton},
        {TB_INDETERMINATE, &Toolbar::OnIndeterminate},
        {TB_MARKBUTTON, &Toolbar::OnMarkButton},
        {TB_ISBUTTONENABLED, &Toolbar::OnIsButtonEnabled},
        {TB_ISBUTTONCHECKED, &Toolbar::OnIsButtonChecked},
        {TB_ISBUTTONPRESSED, &Toolbar::OnIsButtonPressed},
        {TB_ISBUTTONHIDDEN, &Toolbar::OnIsButtonHidden},
        {TB_ISBUTTONINDETERMINATE, &Toolbar::OnIsButtonIndeterminate},
        {TB_SETSTATE, &Toolbar::OnSetState},
        {TB_GETSTATE, &Toolbar::OnGetState},
        {TB_ADDBITMAP, &Toolbar::OnAddBitmap},
        {TB_ADDSTRINGA, &Toolbar::OnAddString},
        {TB_GETBUTTONTEXTA, &Toolbar::OnGetButtonText},
        {TB_SETIMAGELIST, &Toolbar::OnSetImageList},
        {TB_SETHOTIMAGELIST, &Toolbar::OnSetHotImageList},
        {TB_SETDISABLEDIMAGELIST, &Toolbar::OnSetDisabledImageList},
        {TB_GETIMAGELIST, &Toolbar::OnGetImageList},
        {TB_GETHOTIMAGELIST, &Toolbar::OnGetHotImageList},
        {TB_GETDISABLEDIMAGELIST, &Toolbar::OnGetDisabledImageList},
        {TB_SETSTYLE, &Toolbar::OnSetStyle},
        {TB_GETSTYLE, &Toolbar::OnGetStyle},
        {TB_GETHOTITEM, &Toolbar::OnGetHotItem},
        {TB_SETHOTITEM, &Toolbar::OnSetHotItem},
        {TB_SETEXTENDEDSTYLE, &Toolbar::OnSetExtendedStyle},
        {TB_GETEXTENDEDSTYLE, &Toolbar::OnGetExtendedStyle},
        {TB_GETBUTTONINFOA, &Toolbar::OnGetButtonInfo},
        {TB_SETBUTTONINFOA, &Toolbar::OnSetButtonInfo},
        {TB_HITTEST, &Toolbar::OnHitTest},
        {TB_GETMAXSIZE, &Toolbar::OnGetMaxSize},
        {TB_GETROWS, &Toolbar::OnGetRows},
        {TB_SETCMDID, &Toolbar::OnSetCmdId},
        {TB_GETTOOLTIPS, &Toolbar::OnGetToolTips},
        {TB_SETTOOLTIPS, &Toolbar::OnSetToolTips},
        {TB_SETMAXTEXTROWS, &Toolbar::OnSetMaxTextRows},
        {TB_GETTEXTROWS, &Toolbar::OnGetTextRows},
        {TB_CUSTOMIZE, &Toolbar::OnCustomize},
        {TB_SAVERESTOREA, &Toolbar::OnSaveRestore},
        {TB_SETPARENT, &Toolbar::OnSetParent},
    };
    return table;
}

// The mouse messages go on to the tips, which then know when to show.
bool Toolbar::Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    // Returning false lets the message continue to its own handler, so the tips only listen.
    if (tips_ && IsMouseMessage(message))
        RelayToTips(tips_, message, wParam, lParam);
    return false;
}

LRESULT Toolbar::OnCreate(WPARAM, LPARAM) {
    if (Style() & TBSTYLE_TOOLTIPS) {
        tips_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, hwnd, nullptr,
                               nullptr, nullptr);
        // Remembering ownership lets the destructor and OnSetToolTips destroy this window but
        // leave alone one supplied from outside.
        ownTips_ = tips_ != nullptr;
        NMTOOLTIPSCREATED created{};
        created.hwndToolTips = tips_;
        NotifyTarget(&created.hdr, NM_TOOLTIPSCREATED);
    }
    return 0;
}

LRESULT Toolbar::OnNotify(WPARAM wParam, LPARAM lParam) {
    // The tooltip's questions go on to our parent.
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Checking tips_ as well stops a notification with a null sender from matching a bar that has
    // no tips. Other notifications are answered with 0.
    if (hdr && hdr->hwndFrom == tips_ && tips_)
        return SendMessage(Target(), WM_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT Toolbar::OnSize(WPARAM, LPARAM) {
    Relayout();
    return 0;
}

void Toolbar::PressAt(POINT pt, bool dbl) {
    // Style and size setters may have left old rectangles behind, so positions are renewed before
    // the hit test.
    Layout();
    int i = HitTest(pt);
    bool onButton = i >= 0 && !(buttons_[static_cast<size_t>(i)].fsStyle & BTNS_SEP);
    // A double click beside the buttons of an adjustable bar asks for the customise dialog,
    // through the window's own procedure so that a subclass sees the request.
    if (dbl && !onButton && (Style() & CCS_ADJUSTABLE)) {
        SendMessage(hwnd, TB_CUSTOMIZE, 0, 0);
        return;
    }
    // A double click on a button is treated as another press, so quick repeated clicks each count.
    if (i >= 0)
        Press(i, pt);
}

LRESULT Toolbar::OnMouseMove(WPARAM, LPARAM lParam) {
    Layout();
    int i = HitTest(PointOf(lParam));
    if (Style() & TBSTYLE_FLAT) {
        SetHot(i >= 0 && !(buttons_[static_cast<size_t>(i)].fsStyle & BTNS_SEP) ? i : -1);
        // The system's leave tracking ends after one WM_MOUSELEAVE, so it is requested again on
        // every move; without it the last button would stay hot after the pointer left.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&tme);
    }
    if (Valid(pressed_)) {
        TBBUTTON& b = buttons_[static_cast<size_t>(pressed_)];
        // While the mouse is held, the button rises when the pointer slides off it and sinks again
        // when it returns, showing whether letting go would click. The bit is set directly because
        // it does not affect the layout.
        BYTE state = i == pressed_ ? b.fsState | TBSTATE_PRESSED : b.fsState & ~TBSTATE_PRESSED;
        if (state != b.fsState) {
            b.fsState = state;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
    }
    return 0;
}

LRESULT Toolbar::OnMouseLeave(WPARAM, LPARAM) {
    SetHot(-1);
    return 0;
}

LRESULT Toolbar::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // Another window took the capture, so the press is dropped without a command. lParam is the
    // window gaining the capture.
    if (Valid(pressed_) && reinterpret_cast<HWND>(lParam) != hwnd) {
        buttons_[static_cast<size_t>(pressed_)].fsState &= ~TBSTATE_PRESSED;
        pressed_ = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

// The size is not kept: the handlers read and write the caller's records as TBBUTTON.
LRESULT Toolbar::OnButtonStructSize(WPARAM, LPARAM) {
    return 0;
}

LRESULT Toolbar::OnAddButtons(WPARAM wParam, LPARAM lParam) {
    auto* in = reinterpret_cast<const TBBUTTON*>(lParam);
    if (!in)
        return FALSE;
    for (WPARAM k = 0; k < wParam; ++k)
        Insert(Count(), in[k]);
    // One layout after the whole batch, not one for each button.
    Relayout();
    return TRUE;
}

LRESULT Toolbar::OnInsertButton(WPARAM wParam, LPARAM lParam) {
    auto* in = reinterpret_cast<const TBBUTTON*>(lParam);
    if (!in)
        return FALSE;
    Insert(static_cast<int>(wParam), *in);
    Relayout();
    return TRUE;
}

LRESULT Toolbar::OnDeleteButton(WPARAM wParam, LPARAM) {
    int i = static_cast<int>(wParam);
    if (!Valid(i))
        return FALSE;
    buttons_.erase(buttons_.begin() + i);
    // Later indexes have moved down, so a held press is given up. If the capture is still held,
    // Release frees it and stops there, as no button is pressed.
    pressed_ = hot_ = -1;
    Relayout();
    return TRUE;
}

LRESULT Toolbar::OnGetButton(WPARAM wParam, LPARAM lParam) {
    int i = static_cast<int>(wParam);
    if (!Valid(i) || !lParam)
        return FALSE;
    *reinterpret_cast<TBBUTTON*>(lParam) = buttons_[static_cast<size_t>(i)];
    return TRUE;
}

LRESULT Toolbar::OnButtonCount(WPARAM, LPARAM) {
    return Count();
}

LRESULT Toolbar::OnCommandToIndex(WPARAM wParam, LPARAM) {
    return IndexOf(static_cast<int>(wParam));
}

LRESULT Toolbar::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    return RectOf(static_cast<int>(wParam), lParam);
}

// Takes a command id where OnGetItemRect takes an index; an unknown id becomes -1, which RectOf
// refuses.
LRESULT Toolbar::OnGetRect(WPARAM wParam, LPARAM lParam) {
    return RectOf(IndexOf(static_cast<int>(wParam)), lParam);
}

LRESULT Toolbar::RectOf(int i, LPARAM out) {
    if (!Valid(i) || !out)
        return FALSE;
    Layout();
    *reinterpret_cast<RECT*>(out) = rects_[static_cast<size_t>(i)];
    return TRUE;
}

LRESULT Toolbar::OnSetButtonSize(WPARAM, LPARAM lParam) {
    // At least one pixel each way, so a size of zero cannot produce empty buttons.
    button_ = SIZE{std::max<LONG>(LOWORD(lParam), 1), std::max<LONG>(HIWORD(lParam), 1)};
    Layout();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Toolbar::OnSetBitmapSize(WPARAM, LPARAM lParam) {
    bitmap_ = SIZE{LOWORD(lParam), HIWORD(lParam)};
    // Buttons grow to fit the picture but do not shrink: 32 by 32 pictures turn 23 by 22 buttons
    // into 39 by 39, and returning to small pictures leaves them at 39.
    button_ = SIZE{std::max<LONG>(button_.cx, bitmap_.cx + 7), std::max<LONG>(button_.cy, bitmap_.cy + 7)};
    return TRUE;
}

LRESULT Toolbar::OnGetButtonSize(WPARAM, LPARAM) {
    SIZE size = ButtonSize();
    return MAKELONG(size.cx, size.cy);
}

// Fits the bar across the top of its parent's client area, as high as its rows. CCS_NORESIZE
// leaves size and position to the owner.
LRESULT Toolbar::OnAutoSize(WPARAM, LPARAM) {
    Layout();
    if (!(Style() & CCS_NORESIZE)) {
        RECT parentArea;
        GetClientRect(GetParent(hwnd), &parentArea);
        RECT mine, client;
        GetWindowRect(hwnd, &mine);
        GetClientRect(hwnd, &client);
        // The window's height less its client height is what the borders take. With 22 pixels of
        // buttons, a window of 27 and a client of 25, the new height is 22 + 2 = 24.
        int height = extent_.cy + (mine.bottom - mine.top) - static_cast<int>(client.bottom);
        SetWindowPos(hwnd, nullptr, 0, 0, parentArea.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Needed here too, since WM_SIZE, which also rebuilds the tools, does not come when the size
    // stays the same.
    SyncTools();
    return 0;
}

// Changes one bit and keeps the others: checking an enabled button takes its state from 4 to 5.
// SetState then skips the repaint if nothing changed.
LRESULT Toolbar::SetStateBit(WPARAM command, LPARAM on, BYTE bit) {
    int i = IndexOf(static_cast<int>(command));
    if (!Valid(i))
        return FALSE;
    BYTE state = buttons_[static_cast<size_t>(i)].fsState;
    SetState(i, LOWORD(on) ? state | bit : state & ~bit);
    return TRUE;
}

LRESULT Toolbar::OnEnableButton(WPARAM wParam, LPARAM lParam) {
    return SetStateBit(wParam, lParam, TBSTATE_ENABLED);
}

LRESULT Toolbar::OnCheckButton(WPARAM wParam, LPARAM lParam) {
    return SetStateBit(wParam, lParam, TBSTATE_CHECKED);
}

LRESULT Toolbar::OnPressButton(WPARAM wParam, LPARAM lParam) {
    return SetStateBit(wParam, lParam, TBSTATE_PRESSED);
}

LRESULT Toolbar::OnHideButton(WPARAM wParam, LPARAM lParam) {
    if (!SetStateBit(wParam, lParam, TBSTATE_HIDDEN))
        return FALSE;
    // Hiding or showing a button moves those after it, and SetState does not update the tooltip's
    // rectangles.
    SyncTools();
    return TRUE;
}

LRESULT Toolbar::OnIndeterminate(WPARAM wParam, LPARAM lParam) {
    return SetStateBit(wParam, lParam, TBSTATE_INDETERMINATE);
}

LRESULT Toolbar::OnMarkButton(WPARAM wParam, LPARAM lParam) {
    return SetStateBit(wParam, lParam, TBSTATE_MARKED);
}

LRESULT Toolbar::HasStateBit(WPARAM command, BYTE bit) const {
    int i = IndexOf(static_cast<int>(command));
    // An unknown command answers -1, which is neither TRUE nor FALSE.
    if (!Valid(i))
        return -1;
    return (buttons_[static_cast<size_t>(i)].fsState & bit) ? TRUE : FALSE;
}

LRESULT Toolbar::OnIsButtonEnabled(WPARAM wParam, LPARAM) {
    return HasStateBit(wParam, TBSTATE_ENABLED);
}

LRESULT Toolbar::OnIsButtonChecked(WPARAM wParam, LPARAM) {
    return HasStateBit(wParam, TBSTATE_CHECKED);
}

LRESULT Toolbar::OnIsButtonPressed(WPARAM wParam, LPARAM) {
    return HasStateBit(wParam, TBSTATE_PRESSED);
}

LRESULT Toolbar::OnIsButtonHidden(WPARAM wParam, LPARAM) {
    return HasStateBit(wParam, TBSTATE_HIDDEN);
}

LRESULT Toolbar::OnIsButtonIndeterminate(WPARAM wParam, LPARAM) {
    return HasStateBit(wParam, TBSTATE_INDETERMINATE);
}

LRESULT Toolbar::OnSetState(WPARAM wParam, LPARAM lParam) {
    int i = IndexOf(static_cast<int>(wParam));
    if (!Valid(i))
        return FALSE;
    // Replaces the whole state byte, so a caller changing one bit this way has to pass the others
    // along.
    SetState(i, static_cast<BYTE>(LOWORD(lParam)));
    return TRUE;
}

LRESULT Toolbar::OnGetState(WPARAM wParam, LPARAM) {
    int i = IndexOf(static_cast<int>(wParam));
    return Valid(i) ? buttons_[static_cast<size_t>(i)].fsState : -1;
}

LRESULT Toolbar::OnAddBitmap(WPARAM, LPARAM lParam) {
    auto* add = reinterpret_cast<TBADDBITMAP*>(lParam);
    if (!add)
        return -1;
    // The strip takes the picture size in force when the first bitmap arrives, so TB_SETBITMAPSIZE
    // has to come before it.
    if (!strip_)
        strip_ = ImageList_Create(bitmap_.cx, bitmap_.cy, ILC_COLOR24, 8, 8);
    // The count before adding is the index of the first new picture. A bitmap 64 wide cut into
    // 16-pixel pictures adds four, so a second such bitmap starts at 4.
    int first = ImageList_GetImageCount(strip_);
    // With no instance, nID is a bitmap handle and not a resource id. The image list copies the
    // pixels, so the bitmap loaded in the other branch can go when it leaves scope.
    if (!add->hInst) {
        ImageList_Add(strip_, reinterpret_cast<HBITMAP>(add->nID), nullptr);
    } else {
        CBitmap bitmap;
        if (!bitmap.LoadBitmap(static_cast<UINT>(add->nID)))
            return -1;
        ImageList_Add(strip_, bitmap, nullptr);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return first;
}

LRESULT Toolbar::OnAddString(WPARAM wParam, LPARAM lParam) {
    int first = static_cast<int>(strings_.size());
    // An instance in wParam means lParam is a string resource id. Without one, lParam points to
    // texts each ended by a null, with an extra null after the last.
    if (wParam) {
        char buffer[512] = "";
        if (LoadString(reinterpret_cast<HINSTANCE>(wParam), static_cast<UINT>(lParam), buffer,
                       sizeof buffer) <= 0)
            return -1;
        AddResourceStrings(buffer);
    } else if (lParam) {
        for (auto* p = reinterpret_cast<LPCSTR>(lParam); *p; p += std::strlen(p) + 1)
            strings_.push_back(p);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // The index of the first text added, for use in a button's iString; the rest follow in order.
    return first;
}

// A resource string holds several texts, each ended by its first character.
void Toolbar::AddResourceStrings(const std::string& all) {
    if (all.empty())
        return;
    char sep = all[0];
    // Traced on "/New//Save": the separator is '/', and the texts are "New", an empty one and
    // "Save". The empty one is kept so later indexes stay in step with the resource.
    size_t start = 1;
    while (start <= all.size()) {
        size_t end = all.find(sep, start);
        if (end == std::string::npos)
            end = all.size();
        // False only when nothing is left after a closing separator, so "/New/Open/" gives two
        // texts and not a third, empty one.
        if (end > start || end < all.size())
            strings_.push_back(all.substr(start, end - start));
        start = end + 1;
    }
}

LRESULT Toolbar::OnGetButtonText(WPARAM wParam, LPARAM lParam) {
    int i = IndexOf(static_cast<int>(wParam));
    if (!Valid(i))
        return -1;
    std::string text = TextOf(buttons_[static_cast<size_t>(i)]);
    // The copy has no length limit, so the buffer must hold the text and its null. Passing no
    // buffer returns the length, which tells the caller how much to allocate.
    if (lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT Toolbar::SwapImageList(HIMAGELIST& slot, LPARAM lParam) {
    HIMAGELIST old = slot;
    slot = reinterpret_cast<HIMAGELIST>(lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Toolbar::OnSetImageList(WPARAM, LPARAM lParam) {
    // Taking away the list with a null handle keeps the present picture and button sizes.
    if (auto* images = reinterpret_cast<HIMAGELIST>(lParam)) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        bitmap_ = SIZE{cx, cy};
        button_ = SIZE{std::max(button_.cx, bitmap_.cx + 7), std::max(button_.cy, bitmap_.cy + 7)};
    }
    return SwapImageList(images_, lParam);
}

LRESULT Toolbar::OnSetHotImageList(WPARAM, LPARAM lParam) {
    return SwapImageList(hotImages_, lParam);
}

LRESULT Toolbar::OnSetDisabledImageList(WPARAM, LPARAM lParam) {
    return SwapImageList(disabledImages_, lParam);
}

LRESULT Toolbar::OnGetImageList(WPARAM, LPARAM) {
    // With no list set this is the bar's own strip, which the caller may use but must not destroy.
    return reinterpret_cast<LRESULT>(images_ ? images_ : strip_);
}

LRESULT Toolbar::OnGetHotImageList(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(hotImages_);
}

LRESULT Toolbar::OnGetDisabledImageList(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(disabledImages_);
}

LRESULT Toolbar::OnSetStyle(WPARAM, LPARAM lParam) {
    // The whole window style is replaced, so the caller has to include the bits it wants to keep,
    // normally by starting from TB_GETSTYLE.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(lParam));
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Toolbar::OnGetStyle(WPARAM, LPARAM) {
    return Style();
}

LRESULT Toolbar::OnGetHotItem(WPARAM, LPARAM) {
    return hot_;
}

LRESULT Toolbar::OnSetHotItem(WPARAM wParam, LPARAM) {
    int old = hot_;
    // An index outside the bar, such as -1, clears the hot button.
    SetHot(Valid(static_cast<int>(wParam)) ? static_cast<int>(wParam) : -1);
    return old;
}

LRESULT Toolbar::OnSetExtendedStyle(WPARAM, LPARAM lParam) {
    DWORD old = ex_;
    ex_ = static_cast<DWORD>(lParam);
    // The extended bits decide whether arrows take 14 more pixels and which texts are shown, so
    // button widths can change.
    Relayout();
    return old;
}

LRESULT Toolbar::OnGetExtendedStyle(WPARAM, LPARAM) {
    return ex_;
}

// With TBIF_BYINDEX wParam is passed through unchecked, so callers still test the result with
// Valid.
int Toolbar::ButtonInfoIndex(WPARAM wParam, const TBBUTTONINFO& info) const {
    return (info.dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : IndexOf(static_cast<int>(wParam));
}

LRESULT Toolbar::OnGetButtonInfo(WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<TBBUTTONINFO*>(lParam);
    if (!info)
        return -1;
    int i = ButtonInfoIndex(wParam, *info);
    if (!Valid(i))
        return -1;
    const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    if (info->dwMask & TBIF_COMMAND)
        info->idCommand = b.idCommand;
    if (info->dwMask & TBIF_IMAGE)
        info->iImage = b.iBitmap;
    if (info->dwMask & TBIF_STATE)
        info->fsState = b.fsState;
    if (info->dwMask & TBIF_STYLE)
        info->fsStyle = b.fsStyle;
    if (info->dwMask & TBIF_LPARAM)
        info->lParam = b.dwData;
    // The width is the one laid out, including any drop-down arrow, and so needs a current layout.
    if (info->dwMask & TBIF_SIZE) {
        Layout();
        info->cx =
            static_cast<WORD>(rects_[static_cast<size_t>(i)].right - rects_[static_cast<size_t>(i)].left);
    }
    if (info->dwMask & TBIF_TEXT)
        CopyText(TextOf(b), info->pszText, info->cchText);
    return i;
}

LRESULT Toolbar::OnSetButtonInfo(WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<TBBUTTONINFO*>(lParam);
    if (!info)
        return -1;
    int i = ButtonInfoIndex(wParam, *info);
    if (!Valid(i))
        return FALSE;
    TBBUTTON& b = buttons_[static_cast<size_t>(i)];
    if (info->dwMask & TBIF_COMMAND)
        b.idCommand = info->idCommand;
    if (info->dwMask & TBIF_IMAGE)
        b.iBitmap = info->iImage;
    if (info->dwMask & TBIF_STATE)
        b.fsState = info->fsState;
    if (info->dwMask & TBIF_STYLE)
        b.fsStyle = info->fsStyle;
    if (info->dwMask & TBIF_LPARAM)
        b.dwData = info->lParam;
    if ((info->dwMask & TBIF_TEXT) && info->pszText) {
        // Appended, not written over the old text, because another button may share the old index.
        strings_.push_back(info->pszText);
        b.iString = static_cast<INT_PTR>(strings_.size() - 1);
    }
    Relayout();
    return TRUE;
}

LRESULT Toolbar::OnHitTest(WPARAM, LPARAM lParam) {
    auto* p = reinterpret_cast<POINT*>(lParam);
    if (!p)
        return -1;
    Layout();
    int i = HitTest(*p);
    if (i < 0)
        return -1;
    // A separator comes back as a negative number: index 2 gives -3, while the button at index 3
    // gives 3.
    return (buttons_[static_cast<size_t>(i)].fsStyle & BTNS_SEP) ? -i - 1 : i;
}

LRESULT Toolbar::OnGetMaxSize(WPARAM, LPARAM lParam) {
    auto* size = reinterpret_cast<SIZE*>(lParam);
    if (!size)
        return FALSE;
    Layout();
    *size = extent_;
    return TRUE;
}

LRESULT Toolbar::OnGetRows(WPARAM, LPARAM) {
    Layout();
    return rows_;
}

LRESULT Toolbar::OnSetCmdId(WPARAM wParam, LPARAM lParam) {
    int i = static_cast<int>(wParam);
    if (!Valid(i))
        return FALSE;
    // Tools are identified by command id, so the tooltip has to be rebuilt after the change.
    buttons_[static_cast<size_t>(i)].idCommand = static_cast<int>(lParam);
    SyncTools();
    return TRUE;
}

LRESULT Toolbar::OnGetToolTips(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(tips_);
}

LRESULT Toolbar::OnSetToolTips(WPARAM wParam, LPARAM) {
    // Destroys only a tooltip the bar made itself, and not when the same window is being set
    // again. A window set here stays the caller's.
    if (ownTips_ && tips_ && tips_ != reinterpret_cast<HWND>(wParam))
        DestroyWindow(tips_);
    tips_ = reinterpret_cast<HWND>(wParam);
    ownTips_ = false;
    SyncTools();
    return 0;
}

LRESULT Toolbar::OnSetMaxTextRows(WPARAM wParam, LPARAM) {
    // Zero hides all button texts, which also lets ButtonSize fall back to button_.
    maxTextRows_ = std::max(0, static_cast<int>(wParam));
    Relayout();
    return TRUE;
}

LRESULT Toolbar::OnGetTextRows(WPARAM, LPARAM) {
    return maxTextRows_;
}

LRESULT Toolbar::OnCustomize(WPARAM, LPARAM) {
    RunToolbarCustomize(hwnd, Target());
    return 0;
}

LRESULT Toolbar::OnSaveRestore(WPARAM wParam, LPARAM lParam) {
    auto* where = reinterpret_cast<const TBSAVEPARAMS*>(lParam);
    if (!where)
        return FALSE;
    // A nonzero wParam saves the layout and zero restores it.
    return wParam ? SaveToolbarLayout(hwnd, Target(), *where) : RestoreToolbarLayout(hwnd, Target(), *where);
}

LRESULT Toolbar::OnSetParent(WPARAM wParam, LPARAM) {
    HWND old = Target();
    // Only the destination of commands and notifications changes; the window keeps its real
    // parent, which OnAutoSize still measures.
    notify_ = reinterpret_cast<HWND>(wParam);
    return reinterpret_cast<LRESULT>(old);
}

// Connects the class name that CToolBarCtrl::Create passes with the Toolbar message handling
// above.
const SystemClass toolbarClass(ControlClass(TOOLBARCLASSNAME, ControlProc<Toolbar>));

} // namespace
} // namespace platform

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TOOLBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID) {
    // The resource instance makes OnAddBitmap load nBitmapID itself; the overload below leaves it
    // null and passes a bitmap handle. The button count is sent along, but the handler takes the
    // number of pictures from the bitmap.
    TBADDBITMAP add{AfxGetResourceHandle(), nBitmapID};
    return static_cast<int>(
        Send(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&add)));
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap) {
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(pBitmap ? static_cast<HBITMAP>(*pBitmap) : nullptr)};
    return static_cast<int>(
        Send(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&add)));
}

int CToolBarCtrl::AddString(UINT nStringID) {
    return static_cast<int>(Send(TB_ADDSTRINGA, reinterpret_cast<WPARAM>(AfxGetResourceHandle()), nStringID));
}

// The bar keeps just the handle, so the image list has to outlive its use there; null removes the
// list. The wrapper returned for the old list may be temporary and should not be stored.
CImageList* CToolBarCtrl::SetList(UINT message, CImageList* pImageList) {
    auto old = reinterpret_cast<HIMAGELIST>(
        Send(message, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CToolBarCtrl::GetList(UINT message) const {
    auto list = reinterpret_cast<HIMAGELIST>(Send(message));
    return list ? CImageList::FromHandle(list) : nullptr;
}
