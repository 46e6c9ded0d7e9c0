#include "platform/window/dialog_manager.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/base/locked_map.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/backend.h"
#include "platform/window/thread_queue.h"
#include "platform/window/wnd.h"

namespace platform {
namespace {

struct ModalState {
    std::atomic<bool> ended = false; // EndDialog may come from another thread
    INT_PTR result = 0;
};

struct DialogInfo {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE units{8, 16};
    int defId = 0;
    HWND savedFocus = nullptr;
    ModalState* modal = nullptr;
};

using InfoTable = platform::LockedMap<HWND, DialogInfo>;

InfoTable& infoTable() {
    static InfoTable* t = new InfoTable;
    return *t;
}

// Runs fn on the dialog's record; false when the window is not a dialog.
template <typename Fn> bool withInfo(HWND dialog, Fn fn) {
    auto& t = infoTable();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(dialog);
    if (it == t.entries.end())
        return false;
    fn(it->second);
    return true;
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

UINT dlgCode(HWND hwnd, WPARAM key = 0, LPMSG msg = nullptr) {
    return hwnd ? static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg))) : 0;
}

bool isPushButton(UINT code) {
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Shown and enabled by its own style (the dialog itself may still be hidden).
bool isUsable(HWND hwnd) {
    DWORD style = styleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The controls of a dialog in tab order: its children in z-order, with the controls of a child that
// is a control parent (a property page, a group of its own) in its place.
void collectControls(HWND parent, std::vector<HWND>& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLong(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (isUsable(child))
                collectControls(child, out);
        } else {
            out.push_back(child);
        }
    }
}

std::vector<HWND> dialogControls(HWND dialog) {
    std::vector<HWND> controls;
    collectControls(dialog, controls);
    return controls;
}

int indexOf(const std::vector<HWND>& list, HWND hwnd) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd)
            return static_cast<int>(i);
    return -1;
}

int scaleUnits(int value, int unit, int divisor) {
    long long v = static_cast<long long>(value) * unit;
    return static_cast<int>(v >= 0 ? (v + divisor / 2) / divisor : -((-v + divisor / 2) / divisor));
}

RECT unitsToPixels(SIZE units, short x, short y, short cx, short cy) {
    RECT r{scaleUnits(x, units.cx, 4), scaleUnits(y, units.cy, 8), 0, 0};
    r.right = r.left + scaleUnits(cx, units.cx, 4);
    r.bottom = r.top + scaleUnits(cy, units.cy, 8);
    return r;
}

// The default push button look follows the focus: a focused push button looks like the default,
// otherwise the dialog's default button does.
void updateDefaultLook(HWND dialog, HWND focus) {
    int defId = 0;
    withInfo(dialog, [&](DialogInfo& i) { defId = i.defId; });
    UINT focusCode = dlgCode(focus);
    HWND shouldLook = isPushButton(focusCode) ? focus : (defId ? GetDlgItem(dialog, defId) : nullptr);
    for (HWND control : dialogControls(dialog)) {
        UINT code = dlgCode(control);
        if ((code & DLGC_DEFPUSHBUTTON) && control != shouldLook)
            SendMessage(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        else if ((code & DLGC_UNDEFPUSHBUTTON) && control == shouldLook)
            SendMessage(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

HWND firstTabItem(HWND dialog) {
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

// The focus a dialog gives back when it is activated again.
void restoreFocus(HWND dialog) {
    HWND saved = nullptr;
    withInfo(dialog, [&](DialogInfo& i) { saved = i.savedFocus; });
    if (!saved || !IsWindow(saved) || !IsChild(dialog, saved))
        saved = firstTabItem(dialog);
    if (saved)
        SetDialogFocus(dialog, saved);
}

// The control whose text carries the mnemonic ch (an '&' before it), searched from the one after
// the focus round the dialog.
HWND findMnemonic(HWND dialog, HWND focus, char ch) {
    std::vector<HWND> controls = dialogControls(dialog);
    if (controls.empty())
        return nullptr;
    int start = indexOf(controls, focus);
    int n = static_cast<int>(controls.size());
    for (int step = 1; step <= n; ++step) {
        HWND control = controls[static_cast<size_t>((start + step + n) % n)];
        if (!isUsable(control))
            continue;
        UINT code = dlgCode(control);
        if ((code & DLGC_STATIC) && (styleOf(control) & SS_NOPREFIX))
            continue;
        char text[256];
        int length = GetWindowText(control, text, sizeof text);
        for (int i = 0; i + 1 < length; ++i) {
            if (static_cast<unsigned char>(text[i]) >= 0x81) { // a double-byte character has no mnemonic
                ++i;
                continue;
            }
            if (text[i] != '&')
                continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(text[i + 1])) ==
                std::tolower(static_cast<unsigned char>(ch)))
                return control;
            break;
        }
    }
    return nullptr;
}

// A mnemonic chosen: a label moves the focus on to the control after it; a push button is pressed;
// other buttons take the focus and are clicked.
void activateMnemonic(HWND dialog, HWND control) {
    UINT code = dlgCode(control);
    if (code & DLGC_STATIC) {
        std::vector<HWND> controls = dialogControls(dialog);
        int i = indexOf(controls, control);
        for (size_t k = static_cast<size_t>(i) + 1; k < controls.size(); ++k)
            if (isUsable(controls[k]) && !(dlgCode(controls[k]) & DLGC_STATIC)) {
                SetDialogFocus(dialog, controls[k]);
                return;
            }
        return;
    }
    if (code & DLGC_BUTTON || isPushButton(code) || (code & DLGC_RADIOBUTTON)) {
        if (!isPushButton(code))
            SetDialogFocus(dialog, control);
        SendMessage(control, BM_CLICK, 0, 0);
        return;
    }
    SetDialogFocus(dialog, control);
}

void sendCommand(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Enter: the focused push button, else the default button when it can be pressed, else IDOK.
void pressEnter(HWND dialog, HWND focus) {
    UINT code = dlgCode(focus);
    if (isPushButton(code)) {
        if (isUsable(focus))
            sendCommand(dialog, GetDlgCtrlID(focus));
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    sendCommand(dialog, id);
}

void translateAndDispatch(const MSG* msg) {
    TranslateMessage(msg);
    DispatchMessage(msg);
}

// Tab moves round the tab stops; the arrows move within the group and check a radio button they
// land on.
void moveToNextTabStop(HWND dialog, HWND focus) {
    if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
        SetDialogFocus(dialog, next);
}

void moveWithinGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    if (next && next != focus) {
        SetDialogFocus(dialog, next);
        if ((dlgCode(next) & DLGC_RADIOBUTTON) && SendMessage(next, BM_GETCHECK, 0, 0) == 0)
            SendMessage(next, BM_CLICK, 0, 0);
    }
}

// A key the dialog takes for its own navigation, unless the control it was typed into wants it.
bool takeDialogKey(HWND dialog, LPMSG msg, HWND focus) {
    UINT code = dlgCode(msg->hwnd, msg->wParam, msg);
    if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))
        return false;
    switch (msg->wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        moveToNextTabStop(dialog, focus);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        moveWithinGroup(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        return true;
    case VK_RETURN:
        pressEnter(dialog, focus);
        return true;
    case VK_ESCAPE:
        sendCommand(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

// A character the control does not want is a mnemonic, and is used up even when none matches.
bool takeDialogChar(HWND dialog, LPMSG msg, HWND focus) {
    UINT code = dlgCode(msg->hwnd, msg->wParam, msg);
    if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS | DLGC_WANTCHARS))
        return false;
    if (msg->wParam == '\t' && (code & DLGC_WANTTAB))
        return false;
    if (HWND target = findMnemonic(dialog, focus, static_cast<char>(msg->wParam)))
        activateMnemonic(dialog, target);
    return true;
}

// An Alt mnemonic is the dialog's only when one of its controls carries it.
bool takeDialogSysChar(HWND dialog, LPMSG msg, HWND focus) {
    HWND target = findMnemonic(dialog, focus, static_cast<char>(msg->wParam));
    if (target)
        activateMnemonic(dialog, target);
    return target != nullptr;
}

// True when the dialog used the message for its keyboard interface; the rest is dispatched.
bool takeDialogMessage(HWND dialog, LPMSG msg, HWND focus) {
    switch (msg->message) {
    case WM_KEYDOWN:
        return takeDialogKey(dialog, msg, focus);
    case WM_CHAR:
        return takeDialogChar(dialog, msg, focus);
    case WM_SYSCHAR:
        return takeDialogSysChar(dialog, msg, focus);
    default:
        return false;
    }
}

bool returnsResultDirectly(UINT message) {
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON || platform::IsCtlColorMessage(message);
}

// The background is what the dialog's procedure answers to WM_CTLCOLORDLG, else the face colour.
LRESULT eraseDialogBackground(HWND dialog, WPARAM wParam) {
    auto dc = reinterpret_cast<HDC>(wParam);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

// Leaving, the dialog remembers which of its controls had the focus; coming back, it gives it back.
void keepFocusAcrossActivation(HWND dialog, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus))
            withInfo(dialog, [&](DialogInfo& i) { i.savedFocus = focus; });
    } else {
        restoreFocus(dialog);
    }
}

// The close box is the Cancel button, and does nothing while that button is disabled.
void closeAsCancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

// lParam set: wParam is the control; else wParam says whether to go back from the focus.
void moveToNextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target =
        LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target)
        SetDialogFocus(dialog, target);
}

LRESULT defaultButtonAnswer(HWND dialog) {
    int defId = 0;
    withInfo(dialog, [&](DialogInfo& i) { defId = i.defId; });
    return defId ? MAKELRESULT(defId, DC_HASDEFID) : 0;
}

void setDefaultButton(HWND dialog, WPARAM id) {
    withInfo(dialog, [&](DialogInfo& i) { i.defId = static_cast<int>(id); });
    updateDefaultLook(dialog, GetFocus());
}

// The record goes with the window; a modal loop still waiting on it learns that its dialog ended.
void forgetDialog(HWND dialog) {
    DialogInfo gone;
    {
        auto& t = infoTable();
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(dialog);
        if (it != t.entries.end()) {
            gone = it->second;
            t.entries.erase(it);
        }
    }
    if (gone.modal)
        gone.modal->ended = true;
    if (gone.ownsFont)
        DeleteObject(gone.font);
}

LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return eraseDialogBackground(dialog, wParam);
    case WM_ACTIVATE:
        keepFocusAcrossActivation(dialog, wParam);
        return 0;
    case WM_SETFOCUS:
        restoreFocus(dialog);
        return 0;
    case WM_CLOSE:
        closeAsCancel(dialog);
        return 0;
    case WM_NEXTDLGCTL:
        moveToNextControl(dialog, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return defaultButtonAnswer(dialog);
    case DM_SETDEFID:
        setDefaultButton(dialog, wParam);
        return TRUE;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(DialogFont(dialog));
    case WM_NCDESTROY:
        forgetDialog(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

std::optional<ModalAnswer> askForDialog(const DialogTemplate& table) {
    ModalRequest request;
    request.kind = ModalKind::Dialog;
    request.templateId = table.id;
    request.caption = table.caption;
    return AskModalAnswer(request);
}

INT_PTR runTableModal(const DialogTemplate& table, HWND parent, DLGPROC proc, LPARAM initParam) {
    std::optional<ModalAnswer> answer = askForDialog(table);
    if (answer && !answer->act)
        return answer->result;
    return RunDialogFromTable(table, parent, proc, initParam, answer);
}

// The table a resource id names (a name that is no id names none).
const DialogTemplate* templateNamed(LPCSTR templateName) {
    if (!IS_INTRESOURCE(templateName))
        return nullptr;
    return FindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName)));
}

// The template's own font, made at its point size for the screen's 96 dots per inch; none without a face.
HFONT createTemplateFont(const DialogTemplate& table) {
    if (table.face.empty())
        return nullptr;
    return CreateFont(-((table.pointSize * 96 + 36) / 72), 0, 0, 0, table.weight ? table.weight : FW_NORMAL,
                      table.italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, table.face.c_str());
}

// A modal frame shows in the extended style; a dialog made to sit inside another window (a page of
// a sheet) is a child without caption or system menu, whose controls join its parent's tab order.
void applyDialogStyles(DWORD* style, DWORD* exStyle) {
    if (*style & DS_MODALFRAME)
        *exStyle |= WS_EX_DLGMODALFRAME;
    if (*style & DS_CONTROL) {
        *exStyle |= WS_EX_CONTROLPARENT;
        *style = (*style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    }
}

// The template's rectangle in pixels; a pop-up's position counts from its parent's client area
// unless the template says it is on the screen.
RECT templateRect(const DialogTemplate& table, SIZE units, DWORD style, HWND parent) {
    RECT r = unitsToPixels(units, table.x, table.y, table.cx, table.cy);
    if (!(style & WS_CHILD) && parent && !(style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    return r;
}

void rememberDialog(HWND dialog, HFONT font, SIZE units) {
    auto& t = infoTable();
    std::lock_guard lock(t.mutex);
    DialogInfo& info = t.entries[dialog];
    info.font = font;
    info.ownsFont = font != nullptr;
    info.units = units;
}

// The client area gets the template's size; the frame comes on top of it. A centred dialog sits in
// the middle of its parent, or of the screen when it has none.
void fitFrameAroundTemplate(HWND dialog, const RECT& r, DWORD style, HWND parent) {
    RECT client, window;
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    int width = (r.right - r.left) + (window.right - window.left) - client.right;
    int height = (r.bottom - r.top) + (window.bottom - window.top) - client.bottom;
    int x = r.left, y = r.top;
    if ((style & (DS_CENTER | DS_CENTERMOUSE)) && !(style & WS_CHILD)) {
        SIZE screen = CurrentBackend().ScreenSize();
        RECT area{0, 0, screen.cx, screen.cy};
        if (parent)
            GetWindowRect(parent, &area);
        x = area.left + ((area.right - area.left) - width) / 2;
        y = area.top + ((area.bottom - area.top) - height) / 2;
    }
    SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Creates the template's controls in its font and notes the first default push button. A control
// that cannot be made spoils the dialog, which is then destroyed (false), unless the template
// tolerates it.
bool createTemplateItems(HWND dialog, const DialogTemplate& table, SIZE units, HFONT font) {
    int defId = 0;
    for (const DialogItem& item : table.items) {
        RECT ir = unitsToPixels(units, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
            (item.style | WS_CHILD) & ~WS_POPUP, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top,
            dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), nullptr, nullptr);
        if (!control) {
            if (table.style & DS_NOFAILCREATE)
                continue;
            DestroyWindow(dialog);
            return false;
        }
        if (font)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (!defId && (dlgCode(control) & DLGC_DEFPUSHBUTTON))
            defId = item.id;
    }
    withInfo(dialog, [&](DialogInfo& i) { i.defId = defId; });
    return true;
}

// Sends WM_INITDIALOG and settles the focus it asks for; false when the procedure destroyed the
// dialog.
bool initDialog(HWND dialog, LPARAM initParam) {
    HWND first = firstTabItem(dialog);
    LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog))
        return false;
    // The procedure may have hidden or disabled the control chosen before it ran: keys typed into
    // an invisible control would change what the user cannot see.
    if (setFocus && first && !isUsable(first))
        first = firstTabItem(dialog);
    if (setFocus && first && isUsable(first)) {
        withInfo(dialog, [&](DialogInfo& i) { i.savedFocus = first; });
        SetDialogFocus(dialog, first);
    } else if (HWND focus = GetFocus(); focus && IsChild(dialog, focus)) {
        withInfo(dialog, [&](DialogInfo& i) { i.savedFocus = focus; }); // the procedure chose it
    }
    return true;
}

} // namespace

INT_PTR RunDialogFromTable(const DialogTemplate& table, HWND parent, DLGPROC proc, LPARAM initParam,
                           const std::optional<ModalAnswer>& answer) {
    HWND owner = ModalOwnerOf(parent);
    HWND dialog = CreateDialogFromTable(table, owner, proc, initParam);
    if (!dialog)
        return -1;
    INT_PTR result = RunModalDialog(dialog, owner, answer);
    DestroyWindow(dialog);
    return result;
}

HWND CreateDialogFromTable(const DialogTemplate& table, HWND parent, DLGPROC proc, LPARAM initParam) {
    SIZE units = DialogBaseUnits(table.face, table.pointSize);
    HFONT font = createTemplateFont(table);
    DWORD style = table.style;
    DWORD exStyle = table.exStyle;
    applyDialogStyles(&style, &exStyle);
    RECT r = templateRect(table, units, style, parent);
    LPCSTR className = table.className.empty() ? WC_DIALOG : table.className.c_str();
    HWND dialog =
        CreateWindowEx(exStyle, className, table.caption.c_str(), style & ~WS_VISIBLE, r.left, r.top,
                       r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    if (!dialog) {
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    rememberDialog(dialog, font, units);
    fitFrameAroundTemplate(dialog, r, style, parent);
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font)
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!createTemplateItems(dialog, table, units, font) || !initDialog(dialog, initParam))
        return nullptr;
    if (table.style & WS_VISIBLE) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return dialog;
}

INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::optional<ModalAnswer>& answer) {
    ModalState state;
    if (!withInfo(dialog, [&](DialogInfo& i) { i.modal = &state; }))
        return -1;
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner)
        EnableWindow(owner, FALSE);
    if (!IsWindowVisible(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    bool acted = false;
    bool idleSent = false;
    CWnd* object = CWnd::FromHandlePermanent(dialog);
    while (!state.ended && IsWindow(dialog)) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (owner && !idleSent && !(styleOf(dialog) & DS_NOIDLEMSG)) {
                idleSent = true;
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
                continue;
            }
            if (answer && answer->act && !acted) {
                acted = true;
                answer->act(dialog);
                continue;
            }
            if (answer) {
                EndDialog(dialog, answer->result);
                continue;
            }
            WaitMessage();
            continue;
        }
        idleSent = false;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop ends too
            break;
        }
        bool handled = object ? CWnd::WalkPreTranslateTree(dialog, &msg) : IsDialogMessage(dialog, &msg);
        if (!handled)
            translateAndDispatch(&msg);
    }
    withInfo(dialog, [&](DialogInfo& i) { i.modal = nullptr; });
    if (IsWindow(dialog))
        ShowWindow(dialog, SW_HIDE);
    if (disabledOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return state.ended ? state.result : -1;
}

bool ModalDialogEnded(HWND dialog) {
    bool ended = false;
    withInfo(dialog, [&](DialogInfo& i) { ended = i.modal != nullptr && i.modal->ended; });
    return ended;
}

HWND ModalOwnerOf(HWND parent) {
    if (!parent || !IsWindow(parent))
        return nullptr;
    return GetAncestor(parent, GA_ROOT);
}

HFONT DialogFont(HWND dialog) {
    HFONT font = nullptr;
    withInfo(dialog, [&](DialogInfo& i) { font = i.font; });
    return font;
}

void SetDialogFocus(HWND dialog, HWND control) {
    if (dlgCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    updateDefaultLook(dialog, control);
}

} // namespace platform

using namespace platform;

HWND CreateDialogIndirectParam(HINSTANCE, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    DialogTemplate table;
    if (!ParseDialogTemplate(dialogTemplate, &table))
        return nullptr;
    return CreateDialogFromTable(table, parent, proc, initParam);
}

HWND CreateDialogParam(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* table = templateNamed(templateName);
    return table ? CreateDialogFromTable(*table, parent, proc, initParam) : nullptr;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    DialogTemplate table;
    if (!ParseDialogTemplate(dialogTemplate, &table))
        return -1;
    return runTableModal(table, parent, proc, initParam);
}

INT_PTR DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* table = templateNamed(templateName);
    return table ? runTableModal(*table, parent, proc, initParam) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    bool modal = false;
    if (!withInfo(dialog, [&](DialogInfo& i) {
            if (i.modal) {
                modal = true;
                i.modal->ended = true;
                i.modal->result = result;
            }
        }))
        return FALSE;
    if (modal)
        WakeLoopServing(dialog);
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
    if (proc) {
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (returnsResultDirectly(message))
            return handled;
        if (handled)
            return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    }
    return defaultDialogHandling(dialog, message, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!dialog || !msg || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (!takeDialogMessage(dialog, msg, GetFocus()))
        translateAndDispatch(msg);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    SIZE units{};
    if (!rect || !withInfo(dialog, [&](DialogInfo& i) { units = i.units; }))
        return FALSE;
    *rect = RECT{scaleUnits(rect->left, units.cx, 4), scaleUnits(rect->top, units.cy, 8),
                 scaleUnits(rect->right, units.cx, 4), scaleUnits(rect->bottom, units.cy, 8)};
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = dialogControls(dialog);
    int n = static_cast<int>(controls.size());
    if (n == 0)
        return nullptr;
    int start = indexOf(controls, control);
    if (start < 0)
        start = previous ? 0 : n - 1;
    int step = previous ? -1 : 1;
    for (int k = 1; k <= n; ++k) {
        HWND candidate = controls[static_cast<size_t>(((start + step * k) % n + n) % n)];
        if (isUsable(candidate) && (styleOf(candidate) & WS_TABSTOP))
            return candidate;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = dialogControls(dialog);
    int at = indexOf(controls, control);
    if (at < 0)
        return GetNextDlgTabItem(dialog, control, previous);
    int first = at;
    while (first > 0 && !(styleOf(controls[static_cast<size_t>(first)]) & WS_GROUP))
        --first;
    int end = at + 1;
    while (end < static_cast<int>(controls.size()) &&
           !(styleOf(controls[static_cast<size_t>(end)]) & WS_GROUP))
        ++end;
    int n = end - first;
    int step = previous ? -1 : 1;
    for (int k = 1; k < n; ++k) {
        HWND candidate = controls[static_cast<size_t>(first + (((at - first) + step * k) % n + n) % n)];
        if (isUsable(candidate))
            return candidate;
    }
    return control;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    char text[64];
    if (!GetDlgItemText(dialog, id, text, sizeof text) && !GetDlgItem(dialog, id))
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > (isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull))
            return 0;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return 0;
    if (translated)
        *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessage(control, BM_SETCHECK, id == checkId ? 1 : 0, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}
