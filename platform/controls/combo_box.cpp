#include "platform/controls/combo_box.h"

#include <algorithm>
#include <string>

#include "platform/controls/control_support.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

using platform::ControlState;

// The edit field of a combo box has this id, as programs that reach into combo boxes expect.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

struct Combo {
    HWND list = nullptr;
    HWND edit = nullptr;
    bool dropped = false;
    int selectionBeforeDrop = -1;
    int fieldHeight = 0;
    int dropHeight = 0;
    int droppedWidth = 0;
    bool extendedUI = false;
    bool focused = false;
    HFONT font = nullptr;
};

DWORD ComboKind(HWND hwnd) {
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
    if (length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    toList(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The drop-down button at the right end of the field.
RECT buttonRect(HWND hwnd, const Combo& c) {
    RECT r = platform::ClientRectOf(hwnd);
    r.bottom = r.top + c.fieldHeight;
    r.left = r.right - GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

// The field shows the selected item: the edit's text follows it.
void showSelection(HWND hwnd, Combo& c) {
    if (c.edit) {
        int sel = selection(c);
        SetWindowText(c.edit, sel >= 0 ? itemText(c, sel).c_str() : "");
        SendMessage(c.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void drop(HWND hwnd, Combo& c) {
    if (c.dropped || ComboKind(hwnd) == CBS_SIMPLE)
        return;
    platform::NotifyParent(hwnd, CBN_DROPDOWN);
    if (!IsWindow(hwnd))
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    auto count = static_cast<int>(toList(c, LB_GETCOUNT));
    int itemHeight = static_cast<int>(toList(c, LB_GETITEMHEIGHT, 0));
    int height = std::clamp(count * itemHeight + 2, itemHeight + 2, std::max(c.dropHeight, itemHeight + 2));
    int width = std::max<int>(c.droppedWidth, window.right - window.left);
    c.dropped = true;
    c.selectionBeforeDrop = selection(c);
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
    c.dropped = false;
    toList(c, platform::kComboListRelease);
    ShowWindow(c.list, SW_HIDE);
    if (!chosen)
        toList(c, LB_SETCURSEL, static_cast<WPARAM>(c.selectionBeforeDrop));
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
        FillRect(dc, &client, platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
        return;
    }
    RECT field{client.left, client.top, client.right, client.top + c.fieldHeight};
    UINT colorMessage = IsWindowEnabled(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    FillRect(dc, &field, platform::ControlColors(hwnd, dc, colorMessage));
    FrameRect(dc, &field, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT button = buttonRect(hwnd, c);
    InflateRect(&button, -1, -1);
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    // The arrow: a small downward triangle in the middle of the button.
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    for (int i = 0; i < 4; ++i) {
        RECT line{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
        FillRect(dc, &line, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    if (ComboKind(hwnd) != CBS_DROPDOWNLIST)
        return;
    RECT item{field.left + 2, field.top + 2, button.left - 1, field.bottom - 2};
    int sel = selection(c);
    bool highlight = c.focused && !c.dropped;
    if (ownerDraw(hwnd)) {
        const UINT state = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) |
                           (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        const auto data =
            sel >= 0 ? static_cast<ULONG_PTR>(toList(c, LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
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
    if (highlight)
        DrawFocusRect(dc, &item);
}

void create(HWND hwnd, Combo& c, const CREATESTRUCT& cs) {
    DWORD style = static_cast<DWORD>(cs.style);
    DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | ((style & CBS_SORT) ? LBS_SORT : 0) |
                      ((style & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0) |
                      ((style & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0) |
                      ((style & CBS_OWNERDRAWVARIABLE) ? LBS_OWNERDRAWVARIABLE : 0);
    const TEXTMETRIC tm = platform::ControlFontMetrics(hwnd, nullptr);
    c.fieldHeight = tm.tmHeight + 8;
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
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
        c.list = CreateWindowEx(0, WC_COMBOLBOX, "", WS_CHILD | WS_VISIBLE | WS_BORDER | listStyle, 0,
                                c.fieldHeight, width, std::max(cs.cy - c.fieldHeight, 0), hwnd,
                                reinterpret_cast<HMENU>(kListId), nullptr, hwnd);
    } else {
        c.dropHeight = std::max(cs.cy - c.fieldHeight, 0);
        c.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOX, "",
                                WS_POPUP | WS_BORDER | listStyle, 0, 0, width, c.dropHeight, hwnd,
                                reinterpret_cast<HMENU>(kListId), nullptr, hwnd);
        SetWindowPos(hwnd, nullptr, 0, 0, width, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (kind != CBS_DROPDOWNLIST) {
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
        if (!c.focused) {
            c.focused = true;
            platform::NotifyParent(hwnd, CBN_SETFOCUS);
        }
        break;
    case EN_KILLFOCUS: {
        HWND focus = GetFocus();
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
    if (c.extendedUI && !c.dropped && vk == VK_DOWN) {
        drop(hwnd, c);
        return;
    }
    auto count = static_cast<int>(toList(c, LB_GETCOUNT));
    if (count == 0)
        return;
    int sel = selection(c), to;
    switch (vk) {
    case VK_UP:
        to = sel < 0 ? 0 : sel - 1;
        break;
    case VK_DOWN:
        to = sel + 1;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count - 1;
        break;
    default:
        return;
    }
    to = std::clamp(to, 0, count - 1);
    if (to == sel)
        return;
    toList(c, LB_SETCURSEL, static_cast<WPARAM>(to));
    if (!c.dropped) {
        showSelection(hwnd, c);
        platform::NotifyParent(hwnd, CBN_SELCHANGE);
    }
}

LRESULT CALLBACK comboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Combo* c = ControlState<Combo>(hwnd, message);
    if (!c)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        create(hwnd, *c, *reinterpret_cast<CREATESTRUCT*>(lParam));
        return c->list ? 0 : -1;
    case WM_DESTROY:
        if (c->list && ComboKind(hwnd) != CBS_SIMPLE)
            DestroyWindow(c->list);
        return 0;
    case WM_GETDLGCODE: {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (c->dropped && msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paintField(hwnd, *c, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        c->font = reinterpret_cast<HFONT>(wParam);
        toList(*c, WM_SETFONT, wParam, lParam);
        if (c->edit)
            SendMessage(c->edit, WM_SETFONT, wParam, lParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(c->font);
    case WM_SETFOCUS:
        if (c->edit) {
            SetFocus(c->edit);
            SendMessage(c->edit, EM_SETSEL, 0, -1);
        } else if (!c->focused) {
            c->focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            platform::NotifyParent(hwnd, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS:
        if (!c->edit && c->focused) {
            HWND to = reinterpret_cast<HWND>(wParam);
            if (to == c->list)
                return 0;
            c->focused = false;
            closeUp(hwnd, *c, false);
            InvalidateRect(hwnd, nullptr, TRUE);
            if (IsWindow(hwnd))
                platform::NotifyParent(hwnd, CBN_KILLFOCUS);
        }
        return 0;
    case WM_COMMAND: {
        auto from = reinterpret_cast<HWND>(lParam);
        if (from == c->edit)
            editNotification(hwnd, *c, HIWORD(wParam));
        else if (from == c->list && HIWORD(wParam) == LBN_SELCHANGE && ComboKind(hwnd) == CBS_SIMPLE) {
            showSelection(hwnd, *c);
            platform::NotifyParent(hwnd, CBN_SELCHANGE);
        } else if (from == c->list && HIWORD(wParam) == LBN_DBLCLK && ComboKind(hwnd) == CBS_SIMPLE)
            platform::NotifyParent(hwnd, CBN_DBLCLK);
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The field and the list take the colours the combo box's parent gives.
        if (HWND parent = GetParent(hwnd))
            return SendMessage(parent, message, wParam, lParam);
        return 0;
    case platform::kComboListClosed:
        closeUp(hwnd, *c, wParam != 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd && !IsChild(hwnd, GetFocus()))
            SetFocus(hwnd);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT button = buttonRect(hwnd, *c);
        if (ComboKind(hwnd) == CBS_DROPDOWNLIST || PtInRect(&button, pt)) {
            if (c->dropped)
                closeUp(hwnd, *c, true);
            else
                drop(hwnd, *c);
        }
        return 0;
    }
    case WM_KEYDOWN:
        keyDown(hwnd, *c, static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        // With Alt held the arrows come as system keys; every other Alt combination stays the frame's.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            keyDown(hwnd, *c, static_cast<UINT>(wParam));
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        if (ComboKind(hwnd) == CBS_DROPDOWNLIST && wParam >= ' ') {
            char key[2] = {static_cast<char>(wParam), 0};
            auto hit = static_cast<int>(
                toList(*c, LB_FINDSTRING, static_cast<WPARAM>(selection(*c)), reinterpret_cast<LPARAM>(key)));
            if (hit >= 0 && hit != selection(*c)) {
                toList(*c, LB_SETCURSEL, static_cast<WPARAM>(hit));
                showSelection(hwnd, *c);
                platform::NotifyParent(hwnd, CBN_SELCHANGE);
            }
        }
        return 0;
    case WM_SETTEXT:
        if (c->edit)
            return SendMessage(c->edit, message, wParam, lParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (c->edit)
            return SendMessage(c->edit, message, wParam, lParam);
        int sel = selection(*c);
        std::string text = sel >= 0 ? itemText(*c, sel) : "";
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        size_t n = std::min<size_t>(wParam - 1, text.size());
        text.copy(buffer, n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return c->edit ? SendMessage(c->edit, message, wParam, lParam) : 0;
    case CB_GETEDITSEL:
        return c->edit ? SendMessage(c->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!c->edit)
            return CB_ERR;
        SendMessage(c->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                    static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_LIMITTEXT:
        if (!c->edit)
            return CB_ERR;
        SendMessage(c->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_GETCOUNT:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
    case CB_GETTOPINDEX:
    case CB_SETTOPINDEX: {
        static const std::pair<UINT, UINT> map[] = {
            {CB_ADDSTRING, LB_ADDSTRING},       {CB_INSERTSTRING, LB_INSERTSTRING},
            {CB_DELETESTRING, LB_DELETESTRING}, {CB_GETCOUNT, LB_GETCOUNT},
            {CB_GETLBTEXT, LB_GETTEXT},         {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
            {CB_FINDSTRING, LB_FINDSTRING},     {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
            {CB_GETITEMDATA, LB_GETITEMDATA},   {CB_SETITEMDATA, LB_SETITEMDATA},
            {CB_GETTOPINDEX, LB_GETTOPINDEX},   {CB_SETTOPINDEX, LB_SETTOPINDEX}};
        UINT listMessage =
            std::find_if(std::begin(map), std::end(map), [&](auto& m) { return m.first == message; })->second;
        int before = selection(*c);
        LRESULT r = toList(*c, listMessage, wParam, lParam);
        if (listMessage == LB_DELETESTRING && before != selection(*c))
            showSelection(hwnd, *c);
        return r;
    }
    case CB_RESETCONTENT:
        toList(*c, LB_RESETCONTENT);
        showSelection(hwnd, *c);
        return CB_OKAY;
    case CB_GETCURSEL:
        return selection(*c);
    case CB_SETCURSEL: {
        LRESULT r = toList(*c, LB_SETCURSEL, wParam);
        showSelection(hwnd, *c);
        return r;
    }
    case CB_SELECTSTRING: {
        auto hit = static_cast<int>(toList(*c, LB_FINDSTRING, wParam, lParam));
        if (hit < 0)
            return CB_ERR;
        toList(*c, LB_SETCURSEL, static_cast<WPARAM>(hit));
        showSelection(hwnd, *c);
        return hit;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return c->fieldHeight - 6;
        return toList(*c, LB_GETITEMHEIGHT, wParam);
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) {
            c->fieldHeight = LOWORD(lParam) + 6;
            if (ComboKind(hwnd) != CBS_SIMPLE) {
                RECT r;
                GetWindowRect(hwnd, &r);
                SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, c->fieldHeight,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        return toList(*c, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            drop(hwnd, *c);
        else
            closeUp(hwnd, *c, true, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return c->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        RECT r;
        GetWindowRect(hwnd, &r);
        r.bottom += c->dropHeight;
        *reinterpret_cast<RECT*>(lParam) = r;
        return TRUE;
    }
    case CB_GETDROPPEDWIDTH: {
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::max<LONG>(c->droppedWidth, r.right - r.left);
    }
    case CB_SETDROPPEDWIDTH:
        c->droppedWidth = static_cast<int>(wParam);
        return c->droppedWidth;
    case CB_SETEXTENDEDUI:
        c->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return c->extendedUI;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass comboClass(platform::ControlClass("COMBOBOX", comboProc));

} // namespace

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CComboBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int length = GetLBTextLen(nIndex);
    if (length == CB_ERR) {
        rString.Empty();
        return;
    }
    GetLBText(nIndex, rString.GetBufferSetLength(length));
    rString.ReleaseBuffer(length);
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CComboBox::GetTopIndex() const {
    return static_cast<int>(SendMessage(CB_GETTOPINDEX));
}
int CComboBox::SetTopIndex(int nIndex) {
    return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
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
int CComboBox::AddString(LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}
void CComboBox::Clear() {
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

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return platform::DispatchOwnerDraw(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
