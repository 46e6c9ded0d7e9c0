/*
 * Builds a combo box out of a list box window, an optional edit field and a field it paints
 * itself. The list holds the items and the selection; the combo box keeps no copy, so item
 * messages are translated and sent on, and the field is refreshed from the list after a change.
 * Mouse, keys and the list's own closing message all meet in drop and closeUp, which own the
 * dropped state and the order of notifications. A parent may destroy the combo box while handling
 * a notification, so IsWindow is checked before going on to the next one. CComboBox at the end
 * only wraps messages.
 */
#include "platform/controls/combo_box.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

// The edit field of a combo box has this id, as programs that reach into combo boxes expect.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// The state of a combo box. Its font and focus are the base's; the focus is kept by the combo box
// itself, as a box with an edit field hands it on.
struct Combo : platform::TableControl<Combo> {
    explicit Combo(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

    // The messages, one handler each.
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& dirty) override;
    void FontChanged(BOOL redraw) override;
    LRESULT ParentColors(UINT message, WPARAM wParam, LPARAM lParam);
    std::string SelectedText() const;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    LRESULT OnListClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEditSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetEditSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowDropDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedControlRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDroppedWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExtendedUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetExtendedUI(WPARAM wParam, LPARAM lParam);

    // A child window for CBS_SIMPLE, otherwise a popup that is hidden while closed. OnCreate fails
    // the whole control when it is missing, so later code uses it unchecked.
    HWND list = nullptr;
    // Null for CBS_DROPDOWNLIST; many handlers choose their behaviour by this instead of by the
    // style.
    HWND edit = nullptr;
    // Changed only by drop and closeUp, so that opening and closing notifications stay paired.
    bool dropped = false;
    // Taken by drop; closeUp restores it on a cancel and compares with it to tell whether the
    // selection moved. -1 means nothing was selected.
    int selectionBeforeDrop = -1;
    // Height of the closed control in pixels, including the margin around the item.
    int fieldHeight = 0;
    // The most height the open list may take; it stays 0 for CBS_SIMPLE, whose list is always
    // visible.
    int dropHeight = 0;
    // A minimum for the open list's width; the list is never narrower than the combo box itself.
    int droppedWidth = 0;
    bool extendedUI = false;
};

DWORD ComboKind(HWND hwnd) {
    // The kind is a number in the two low style bits, not a set of flags: CBS_SIMPLE is 1,
    // CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. It has to be compared with ==, as testing for
    // CBS_DROPDOWN with & would also match CBS_DROPDOWNLIST.
    return ControlStyle(hwnd) & 3;
}

bool ownerDraw(HWND hwnd) {
    return ControlStyle(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
}

LRESULT toList(const Combo& c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(c.list, message, wParam, lParam);
}

int selection(const Combo& c) {
    return static_cast<int>(toList(c, LB_GETCURSEL));
}

std::string itemText(const Combo& c, int index) {
    auto length = static_cast<int>(toList(c, LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    // The list answers a negative length for an index it does not have, which becomes an empty
    // text here.
    if (length < 0)
        return {};
    // LB_GETTEXT writes a terminator too, so "Apple" needs 6 bytes; the resize below cuts the text
    // back to 5.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    toList(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The drop-down button at the right end of the field.
RECT buttonRect(HWND hwnd, const Combo& c) {
    RECT r = platform::ClientRectOf(hwnd);
    // Measured from fieldHeight and not from the client height, so the button stays beside the
    // field even in a taller window.
    r.bottom = r.top + c.fieldHeight;
    r.left = r.right - GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

// The field shows the selected item: the edit's text follows it.
void showSelection(HWND hwnd, Combo& c) {
    if (c.edit) {
        int sel = selection(c);
        // With nothing selected the edit field is emptied, so no text of a former item stays
        // behind.
        SetWindowText(c.edit, sel >= 0 ? itemText(c, sel).c_str() : "");
        SendMessage(c.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void drop(HWND hwnd, Combo& c) {
    if (c.dropped || ComboKind(hwnd) == CBS_SIMPLE)
        return;
    // Sent before the items are counted, so a parent that fills the list on CBN_DROPDOWN gets a
    // list of the right size. The parent may also destroy the control here, hence the check that
    // follows.
    platform::NotifyParent(hwnd, CBN_DROPDOWN);
    if (!IsWindow(hwnd))
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    auto count = static_cast<int>(toList(c, LB_GETCOUNT));
    int itemHeight = static_cast<int>(toList(c, LB_GETITEMHEIGHT, 0));
    // Room for all items plus 2 pixels of border, but at least one item and at most dropHeight.
    // With 16 pixel items and a dropHeight of 100, 3 items give 50, 20 items give 100 and an empty
    // list gives 18. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    int height = std::clamp(count * itemHeight + 2, itemHeight + 2, std::max(c.dropHeight, itemHeight + 2));
    int width = std::max<int>(c.droppedWidth, window.right - window.left);
    c.dropped = true;
    // Has to be taken before the list starts tracking, since from then on the selection may move
    // without the parent being told.
    c.selectionBeforeDrop = selection(c);
    // The list is a popup, so it is placed in screen coordinates, right under the window.
    // SWP_NOACTIVATE leaves the activation where it is.
    SetWindowPos(c.list, HWND_TOPMOST, window.left, window.bottom, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (c.selectionBeforeDrop >= 0)
        toList(c, LB_SETTOPINDEX, static_cast<WPARAM>(c.selectionBeforeDrop));
    toList(c, platform::kComboListTrack);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Closes the list: with a choice the parent hears CBN_SELENDOK, without one CBN_SELENDCANCEL and the
// old selection comes back; then CBN_CLOSEUP, and CBN_SELCHANGE when the selection moved.
void closeUp(HWND hwnd, Combo& c, bool chosen, bool notifyEnd = true) {
    if (!c.dropped)
        return;
    // Cleared first, so that a nested call, such as one caused by a loss of focus while the list
    // is released and hidden, returns at once and nothing is notified twice.
    c.dropped = false;
    toList(c, platform::kComboListRelease);
    ShowWindow(c.list, SW_HIDE);
    if (!chosen)
        toList(c, LB_SETCURSEL, static_cast<WPARAM>(c.selectionBeforeDrop));
    // Compared after the old selection has been put back, so a cancel counts as no change and
    // sends no CBN_SELCHANGE.
    bool changed = selection(c) != c.selectionBeforeDrop;
    if (changed)
        showSelection(hwnd, c);
    if (notifyEnd)
        platform::NotifyParent(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (IsWindow(hwnd))
        platform::NotifyParent(hwnd, CBN_CLOSEUP);
    if (changed && IsWindow(hwnd))
        platform::NotifyParent(hwnd, CBN_SELCHANGE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void paintField(HWND hwnd, Combo& c, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    if (ComboKind(hwnd) == CBS_SIMPLE) {
        // The edit field and the list are child windows that paint themselves, so only the
        // background around them is left to do.
        FillRect(dc, &client, platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
        return;
    }
    RECT field{client.left, client.top, client.right, client.top + c.fieldHeight};
    // A disabled field asks for the static colours, the same message a disabled edit field would
    // send.
    UINT colorMessage = IsWindowEnabled(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    FillRect(dc, &field, platform::ControlColors(hwnd, dc, colorMessage));
    FrameRect(dc, &field, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT button = buttonRect(hwnd, c);
    InflateRect(&button, -1, -1);
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    // The arrow: a small downward triangle in the middle of the button.
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    // Four rows, each one pixel shorter at both ends: 7, 5, 3 and 1 pixels wide.
    for (int i = 0; i < 4; ++i) {
        RECT line{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
        FillRect(dc, &line, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    if (ComboKind(hwnd) != CBS_DROPDOWNLIST)
        return;
    RECT item{field.left + 2, field.top + 2, button.left - 1, field.bottom - 2};
    int sel = selection(c);
    // While the list is open the highlight belongs to the list, so the field shows its item
    // plainly.
    bool highlight = c.focused && !c.dropped;
    if (ownerDraw(hwnd)) {
        const UINT state = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) |
                           (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        const auto data =
            sel >= 0 ? static_cast<ULONG_PTR>(toList(c, LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
        // The owner is asked even when nothing is selected: the item number is then -1 and the
        // data 0, and it draws an empty field.
        platform::SendDrawItem(hwnd, ODT_COMBOBOX, static_cast<UINT>(sel), state, dc, item, data);
        return;
    }
    if (highlight) {
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    RECT text{item.left + 1, item.top, item.right, item.bottom};
    if (sel >= 0)
        platform::DrawControlText(dc, hwnd, c.font, itemText(c, sel), text,
                                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Drawn last, as the highlight fill and the text would otherwise cover it.
    if (highlight)
        DrawFocusRect(dc, &item);
}

void create(HWND hwnd, Combo& c, const CREATESTRUCT& cs) {
    DWORD style = static_cast<DWORD>(cs.style);
    // The combo box styles are handed on as their list box counterparts, since sorting, string
    // storage and owner drawing are the list's work.
    DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | ((style & CBS_SORT) ? LBS_SORT : 0) |
                      ((style & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0) |
                      ((style & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0) |
                      ((style & CBS_OWNERDRAWVARIABLE) ? LBS_OWNERDRAWVARIABLE : 0);
    const TEXTMETRIC tm = platform::ControlFontMetrics(hwnd, nullptr);
    c.fieldHeight = tm.tmHeight + 8;
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // Item -1 asks the parent about the field and not about a list item. The height starts as
        // the font's, so a parent that does not answer gets a field fit for one line of text; an
        // answer of 20 makes the field 26 high.
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                              static_cast<UINT>(GetDlgCtrlID(hwnd)),
                              static_cast<UINT>(-1),
                              0,
                              static_cast<UINT>(tm.tmHeight),
                              0};
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        c.fieldHeight = static_cast<int>(mis.itemHeight) + 6;
    }
    int width = cs.cx;
    DWORD kind = style & 3;
    if (kind == CBS_SIMPLE) {
        // The height given at creation is shared out: the field takes its part at the top, and the
        // list gets the rest below it.
        c.list = CreateWindowEx(0, WC_COMBOLBOX, "", WS_CHILD | WS_VISIBLE | WS_BORDER | listStyle, 0,
                                c.fieldHeight, width, std::max(cs.cy - c.fieldHeight, 0), hwnd,
                                reinterpret_cast<HMENU>(kListId), nullptr, hwnd);
    } else {
        // The height given at creation covers the field and the open list. With 200 given and a
        // field of 24, the list may take 176, and the window itself shrinks to 24 below.
        c.dropHeight = std::max(cs.cy - c.fieldHeight, 0);
        c.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOX, "",
                                WS_POPUP | WS_BORDER | listStyle, 0, 0, width, c.dropHeight, hwnd,
                                reinterpret_cast<HMENU>(kListId), nullptr, hwnd);
        SetWindowPos(hwnd, nullptr, 0, 0, width, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (kind != CBS_DROPDOWNLIST) {
        // Stops short of the button: at a width of 100 and a scroll bar width of 17 the edit field
        // spans x 2 to 81, and the button begins at 83.
        int editWidth = kind == CBS_SIMPLE ? width : width - GetSystemMetrics(SM_CXVSCROLL) - 1;
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL |
                          ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
                          ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        c.edit = CreateWindowEx(0, WC_EDIT, "", editStyle, 2, 2, std::max(editWidth - 3, 0),
                                c.fieldHeight - 4, hwnd, reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    }
}

// The edit field's notifications become the combo box's.
void editNotification(HWND hwnd, Combo& c, int code) {
    switch (code) {
    case EN_CHANGE:
        platform::NotifyParent(hwnd, CBN_EDITCHANGE);
        break;
    case EN_UPDATE:
        platform::NotifyParent(hwnd, CBN_EDITUPDATE);
        break;
    case EN_SETFOCUS:
        // The focus can return from another part of the combo box; the flag keeps the parent from
        // hearing CBN_SETFOCUS a second time.
        if (!c.focused) {
            c.focused = true;
            platform::NotifyParent(hwnd, CBN_SETFOCUS);
        }
        break;
    case EN_KILLFOCUS: {
        HWND focus = GetFocus();
        // A move to the combo box or one of its children is not a loss of focus. Only when the
        // focus really leaves is an open list closed without a choice and the parent told.
        if (focus != hwnd && !IsChild(hwnd, focus) && c.focused) {
            c.focused = false;
            closeUp(hwnd, c, false);
            if (IsWindow(hwnd))
                platform::NotifyParent(hwnd, CBN_KILLFOCUS);
        }
        break;
    }
    default:
        break;
    }
}

// Arrows move the selection of a closed combo box (CBN_SELCHANGE each time) and of the open list;
// F4 and Alt+Down open or close the list; Enter and Escape close it with or without the choice.
void keyDown(HWND hwnd, Combo& c, UINT vk) {
    bool alt = GetKeyState(VK_MENU) < 0;
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (c.dropped)
            closeUp(hwnd, c, true);
        else
            drop(hwnd, c);
        return;
    }
    if (c.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        closeUp(hwnd, c, vk == VK_RETURN);
        return;
    }
    // With the extended interface the Down key opens a closed list and does not step through the
    // items.
    if (c.extendedUI && !c.dropped && vk == VK_DOWN) {
        drop(hwnd, c);
        return;
    }
    auto count = static_cast<int>(toList(c, LB_GETCOUNT));
    // Must come before the clamp below, whose upper bound would be -1 for an empty list.
    if (count == 0)
        return;
    int sel = selection(c);
    std::optional<int> line = platform::LineKeyTarget(vk, sel, count);
    if (!line)
        return;
    int to = std::clamp(*line, 0, count - 1);
    // At either end of the list the key changes nothing, so no CBN_SELCHANGE is sent.
    if (to == sel)
        return;
    toList(c, LB_SETCURSEL, static_cast<WPARAM>(to));
    // While the list is open only its own selection moves. The field and the parent follow in
    // closeUp, so Escape can still take the move back.
    if (!c.dropped) {
        showSelection(hwnd, c);
        platform::NotifyParent(hwnd, CBN_SELCHANGE);
    }
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Combo::Table& Combo::Messages() {
    static const Table table{
        {WM_CREATE, &Combo::OnCreate},
        {WM_DESTROY, &Combo::OnDestroy},
        {WM_GETDLGCODE, &Combo::OnGetDlgCode},
        {WM_SETFOCUS, &Combo::OnSetFocus},
        {WM_KILLFOCUS, &Combo::OnKillFocus},
        {WM_COMMAND, &Combo::OnCommand},
        {WM_CTLCOLOREDIT, &Combo::OnCtlColorEdit},
        {WM_CTLCOLORLISTBOX, &Combo::OnCtlColorListBox},
        {WM_CTLCOLORSTATIC, &Combo::OnCtlColorStatic},
        {platform::kComboListClosed, &Combo::OnListClosed},
        {WM_LBUTTONDOWN, &Combo::OnLButtonDown},
        {WM_LBUTTONDBLCLK, &Combo::OnLButtonDown},
        {WM_KEYDOWN, &Combo::OnKeyDown},
        {WM_SYSKEYDOWN, &Combo::OnSysKeyDown},
        {WM_CHAR, &Combo::OnChar},
        {WM_SETTEXT, &Combo::OnSetText},
        {WM_GETTEXT, &Combo::OnGetText},
        {WM_GETTEXTLENGTH, &Combo::OnGetTextLength},
        {CB_GETEDITSEL, &Combo::OnGetEditSel},
        {CB_SETEDITSEL, &Combo::OnSetEditSel},
        {CB_LIMITTEXT, &Combo::OnLimitText},
        {CB_RESETCONTENT, &Combo::OnResetContent},
        {CB_GETCURSEL, &Combo::OnGetCurSel},
        {CB_SETCURSEL, &Combo::OnSetCurSel},
        {CB_SELECTSTRING, &Combo::OnSelectString},
        {CB_GETITEMHEIGHT, &Combo::OnGetItemHeight},
        {CB_SETITEMHEIGHT, &Combo::OnSetItemHeight},
        {CB_SHOWDROPDOWN, &Combo::OnShowDropDown},
        {CB_GETDROPPEDSTATE, &Combo::OnGetDroppedState},
        {CB_GETDROPPEDCONTROLRECT, &Combo::OnGetDroppedControlRect},
        {CB_GETDROPPEDWIDTH, &Combo::OnGetDroppedWidth},
        {CB_SETDROPPEDWIDTH, &Combo::OnSetDroppedWidth},
        {CB_SETEXTENDEDUI, &Combo::OnSetExtendedUI},
        {CB_GETEXTENDEDUI, &Combo::OnGetExtendedUI},
    };
    return table;
}

// The item messages are the list's own and the clipboard's the edit field's: they go on to those
// windows as they are.
bool Combo::Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CUT || message == WM_COPY || message == WM_PASTE || message == WM_CLEAR) {
        // Without an edit field there is nothing to cut or paste: the message counts as handled
        // and answers 0.
        result = edit ? SendMessage(edit, message, wParam, lParam) : 0;
        return true;
    }
    using namespace platform::item_request;
    static constexpr platform::ItemRequest forwarded[] = {
        kAddString,  kInsertString,    kDeleteString, kGetCount,    kGetText,     kGetTextLen,
        kFindString, kFindStringExact, kGetItemData,  kSetItemData, kGetTopIndex, kSetTopIndex};
    // Each entry pairs a combo box message number with the list box one of the same meaning. The
    // parameters match, so only the number is exchanged.
    auto it = std::find_if(std::begin(forwarded), std::end(forwarded),
                           [&](const platform::ItemRequest& r) { return r.combo == message; });
    if (it == std::end(forwarded))
        return false;
    int before = selection(*this);
    result = toList(*this, it->list, wParam, lParam);
    // A deletion can clear or shift the selection, and the field then has to be refreshed. The
    // index is compared, so taking out item 1 while item 3 is selected counts as a change as well.
    if (it->list == LB_DELETESTRING && before != selection(*this))
        showSelection(hwnd, *this);
    return true;
}

void Combo::Paint(HDC dc, const RECT&) {
    paintField(hwnd, *this, dc);
}

// The list and the edit field show the combo box's font.
void Combo::FontChanged(BOOL redraw) {
    toList(*this, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    if (edit)
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
}

LRESULT Combo::OnCreate(WPARAM, LPARAM lParam) {
    create(hwnd, *this, *reinterpret_cast<CREATESTRUCT*>(lParam));
    // -1 makes the window's creation fail; without a list no other handler could work.
    return list ? 0 : -1;
}

LRESULT Combo::OnDestroy(WPARAM, LPARAM) {
    // A simple combo box's list is a child and goes with its parent; the drop-down list is a popup
    // and is destroyed here.
    if (list && ComboKind(hwnd) != CBS_SIMPLE)
        DestroyWindow(list);
    return 0;
}

LRESULT Combo::OnGetDlgCode(WPARAM, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Claims Enter and Escape only while the list is open, so that they close the list and not the
    // dialog around it. The message pointer may be null, when the question is asked in general and
    // not about one key.
    if (dropped && msg && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

// A combo box with an edit field gives it the focus; one without keeps the focus itself.
LRESULT Combo::OnSetFocus(WPARAM, LPARAM) {
    if (edit) {
        // The focused flag is not set here: the edit field's EN_SETFOCUS comes back through
        // OnCommand, and editNotification sets the flag and tells the parent.
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, 0, -1);
    } else if (!focused) {
        focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        platform::NotifyParent(hwnd, CBN_SETFOCUS);
    }
    return 0;
}

LRESULT Combo::OnKillFocus(WPARAM wParam, LPARAM) {
    // Going to its own dropped list, the combo box keeps the focus.
    if (edit || !focused || reinterpret_cast<HWND>(wParam) == list)
        return 0;
    focused = false;
    closeUp(hwnd, *this, false);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (IsWindow(hwnd))
        platform::NotifyParent(hwnd, CBN_KILLFOCUS);
    return 0;
}

LRESULT Combo::OnCommand(WPARAM wParam, LPARAM lParam) {
    auto from = reinterpret_cast<HWND>(lParam);
    if (from == edit)
        editNotification(hwnd, *this, HIWORD(wParam));
    else if (from == list && HIWORD(wParam) == LBN_SELCHANGE && ComboKind(hwnd) == CBS_SIMPLE) {
        // Only a simple combo box reports the list's selection from here; for the other kinds
        // closeUp does it once the list is shut.
        showSelection(hwnd, *this);
        platform::NotifyParent(hwnd, CBN_SELCHANGE);
    } else if (from == list && HIWORD(wParam) == LBN_DBLCLK && ComboKind(hwnd) == CBS_SIMPLE)
        platform::NotifyParent(hwnd, CBN_DBLCLK);
    return 0;
}

// The field and the list take the colours the combo box's parent gives.
LRESULT Combo::ParentColors(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = GetParent(hwnd))
        return SendMessage(parent, message, wParam, lParam);
    return 0;
}

LRESULT Combo::OnCtlColorEdit(WPARAM wParam, LPARAM lParam) {
    return ParentColors(WM_CTLCOLOREDIT, wParam, lParam);
}

LRESULT Combo::OnCtlColorListBox(WPARAM wParam, LPARAM lParam) {
    return ParentColors(WM_CTLCOLORLISTBOX, wParam, lParam);
}

LRESULT Combo::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    return ParentColors(WM_CTLCOLORSTATIC, wParam, lParam);
}

LRESULT Combo::OnListClosed(WPARAM wParam, LPARAM) {
    closeUp(hwnd, *this, wParam != 0);
    return 0;
}

LRESULT Combo::OnLButtonDown(WPARAM, LPARAM lParam) {
    // The test covers the edit field too, so a click on the button does not take the focus out of
    // it.
    if (GetFocus() != hwnd && !IsChild(hwnd, GetFocus()))
        SetFocus(hwnd);
    POINT pt = platform::PointOf(lParam);
    RECT button = buttonRect(hwnd, *this);
    // A CBS_DROPDOWNLIST opens on a click anywhere in it; with an edit field only the button does
    // so.
    if (ComboKind(hwnd) == CBS_DROPDOWNLIST || PtInRect(&button, pt)) {
        if (dropped)
            closeUp(hwnd, *this, true);
        else
            drop(hwnd, *this);
    }
    return 0;
}

LRESULT Combo::OnKeyDown(WPARAM wParam, LPARAM) {
    keyDown(hwnd, *this, static_cast<UINT>(wParam));
    return 0;
}

LRESULT Combo::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
    // With Alt held the arrows come as system keys; every other Alt combination stays the frame's.
    if (wParam == VK_DOWN || wParam == VK_UP) {
        keyDown(hwnd, *this, static_cast<UINT>(wParam));
        return 0;
    }
    // F4 is not taken above, so Alt+F4 still closes the frame window.
    return DefWindowProc(hwnd, WM_SYSKEYDOWN, wParam, lParam);
}

LRESULT Combo::OnChar(WPARAM wParam, LPARAM) {
    if (ComboKind(hwnd) != CBS_DROPDOWNLIST || wParam < ' ')
        return 0;
    char key[2] = {static_cast<char>(wParam), 0};
    // The search begins after the selected item and wraps around, so pressing the same key again
    // steps through the items that start with that letter. With nothing selected it begins at the
    // first item.
    auto hit = static_cast<int>(
        toList(*this, LB_FINDSTRING, static_cast<WPARAM>(selection(*this)), reinterpret_cast<LPARAM>(key)));
    if (hit >= 0 && hit != selection(*this)) {
        toList(*this, LB_SETCURSEL, static_cast<WPARAM>(hit));
        showSelection(hwnd, *this);
        platform::NotifyParent(hwnd, CBN_SELCHANGE);
    }
    return 0;
}

LRESULT Combo::OnSetText(WPARAM wParam, LPARAM lParam) {
    if (edit)
        return SendMessage(edit, WM_SETTEXT, wParam, lParam);
    return DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
}

// Without an edit field the text is the selected item's.
std::string Combo::SelectedText() const {
    int sel = selection(*this);
    return sel >= 0 ? itemText(*this, sel) : "";
}

LRESULT Combo::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (edit)
        return SendMessage(edit, WM_GETTEXT, wParam, lParam);
    std::string text = SelectedText();
    auto* buffer = reinterpret_cast<char*>(lParam);
    // The size counts the terminator, so 0 leaves no room even for that and would underflow in the
    // subtraction below.
    if (!buffer || wParam == 0)
        return 0;
    // A size of 4 and the text "Apple" give "App" and a terminator, and the answer is 3.
    size_t n = std::min<size_t>(wParam - 1, text.size());
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT Combo::OnGetTextLength(WPARAM wParam, LPARAM lParam) {
    if (edit)
        return SendMessage(edit, WM_GETTEXTLENGTH, wParam, lParam);
    return static_cast<LRESULT>(SelectedText().size());
}

LRESULT Combo::OnGetEditSel(WPARAM wParam, LPARAM lParam) {
    return edit ? SendMessage(edit, EM_GETSEL, wParam, lParam) : CB_ERR;
}

LRESULT Combo::OnSetEditSel(WPARAM, LPARAM lParam) {
    if (!edit)
        return CB_ERR;
    // Each half is widened with its sign, so -1 reaches the edit field as -1 and not as 65535; a
    // start of 0 with an end of -1 selects the whole text.
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                static_cast<SHORT>(HIWORD(lParam)));
    return TRUE;
}

LRESULT Combo::OnLimitText(WPARAM wParam, LPARAM) {
    if (!edit)
        return CB_ERR;
    SendMessage(edit, EM_LIMITTEXT, wParam, 0);
    return TRUE;
}

LRESULT Combo::OnResetContent(WPARAM, LPARAM) {
    toList(*this, LB_RESETCONTENT);
    // The list has no selection any more, so this empties the field.
    showSelection(hwnd, *this);
    return CB_OKAY;
}

LRESULT Combo::OnGetCurSel(WPARAM, LPARAM) {
    return selection(*this);
}

LRESULT Combo::OnSetCurSel(WPARAM wParam, LPARAM) {
    // A selection set by the program sends no CBN_SELCHANGE; only the user's own changes do. An
    // index of -1 clears the selection and with it the field.
    LRESULT r = toList(*this, LB_SETCURSEL, wParam);
    showSelection(hwnd, *this);
    return r;
}

LRESULT Combo::OnSelectString(WPARAM wParam, LPARAM lParam) {
    auto hit = static_cast<int>(toList(*this, LB_FINDSTRING, wParam, lParam));
    // Nothing found leaves the selection and the field as they were.
    if (hit < 0)
        return CB_ERR;
    toList(*this, LB_SETCURSEL, static_cast<WPARAM>(hit));
    showSelection(hwnd, *this);
    return hit;
}

// Item -1 is the field.
LRESULT Combo::OnGetItemHeight(WPARAM wParam, LPARAM) {
    if (static_cast<int>(wParam) == -1)
        return fieldHeight - 6;
    return toList(*this, LB_GETITEMHEIGHT, wParam);
}

LRESULT Combo::OnSetItemHeight(WPARAM wParam, LPARAM lParam) {
    if (static_cast<int>(wParam) != -1)
        return toList(*this, LB_SETITEMHEIGHT, wParam, lParam);
    fieldHeight = LOWORD(lParam) + 6;
    // The closed window is exactly as high as its field, so it is resized along; a simple combo
    // box also holds its list and keeps its size.
    if (ComboKind(hwnd) != CBS_SIMPLE) {
        RECT r;
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Combo::OnShowDropDown(WPARAM wParam, LPARAM) {
    if (wParam)
        drop(hwnd, *this);
    else
        closeUp(hwnd, *this, true, false);
    return TRUE;
}

LRESULT Combo::OnGetDroppedState(WPARAM, LPARAM) {
    return dropped;
}

LRESULT Combo::OnGetDroppedControlRect(WPARAM, LPARAM lParam) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // Reports the full height reserved for the list, even when drop would open a shorter one for
    // few items. The caller has to pass a RECT to fill.
    r.bottom += dropHeight;
    *reinterpret_cast<RECT*>(lParam) = r;
    return TRUE;
}

LRESULT Combo::OnGetDroppedWidth(WPARAM, LPARAM) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // The same rule that drop uses, so the answer is the width the list really opens with.
    return std::max<LONG>(droppedWidth, r.right - r.left);
}

LRESULT Combo::OnSetDroppedWidth(WPARAM wParam, LPARAM) {
    // Takes effect the next time the list opens; one that is already open keeps its width.
    droppedWidth = static_cast<int>(wParam);
    return droppedWidth;
}

LRESULT Combo::OnSetExtendedUI(WPARAM wParam, LPARAM) {
    extendedUI = wParam != 0;
    return CB_OKAY;
}

LRESULT Combo::OnGetExtendedUI(WPARAM, LPARAM) {
    return extendedUI;
}

// Built during static initialisation, this ties the class name to Combo's window procedure;
// CComboBox::Create asks for the same name.
const platform::SystemClass comboClass(platform::ControlClass("COMBOBOX", platform::ControlProc<Combo>));

} // namespace

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // Both positions travel in one LPARAM, 16 bits each, and are read back as signed, so they must
    // lie between -1 and 32767. The result is CB_ERR when there is no edit field.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    // Hiding the list this way keeps the item selected in it, as an accepted choice would.
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
    // Works on a closed combo box as well; the rectangle is in screen coordinates and includes the
    // field.
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}
int CComboBox::SetDroppedWidth(UINT nWidth) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
}
int CComboBox::SetExtendedUI(BOOL bExtended) {
    return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended)));
}
BOOL CComboBox::GetExtendedUI() const {
    return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI));
}
void CComboBox::Clear() {
    // Like the three clipboard calls below, this acts on the edit field's selected text and does
    // nothing for CBS_DROPDOWNLIST.
    SendMessage(WM_CLEAR);
}
void CComboBox::Copy() {
    SendMessage(WM_COPY);
}
void CComboBox::Cut() {
    SendMessage(WM_CUT);
}
void CComboBox::Paste() {
    SendMessage(WM_PASTE);
}
