/*
 * Shows message boxes as ordinary dialogs built in memory. MessageBox first asks AskModalAnswer
 * whether an answer is already given; otherwise layOut measures the text and makes a template,
 * boxProc runs the dialog with a BoxState on MessageBox's stack, and the id of the pressed button
 * becomes the result. MessageBoxButtons decides the buttons both for the layout and for which
 * commands may close the box, so the two always agree. The AfxMessageBox forms find an owner,
 * caption and text and end in MessageBox.
 */
#include "platform/window/message_box.h"

#include <algorithm>
#include <string>

#include "platform/base/string_table.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/backend.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

namespace platform {
namespace {

// The box is laid out in pixels of its font, 9-point "宋体", whose dialog base units are 6 by 12.
constexpr char kFace[] = "宋体";
constexpr WORD kPointSize = 9;
constexpr int kBoxMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kBoxButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextId = 0xFFFF;

// What boxProc needs while the box is open. MessageBox owns it and passes its address through
// WM_INITDIALOG, so it has to outlive the window.
struct BoxState {
    UINT type = 0;
    std::vector<int> buttons;
};

LPCSTR buttonCaption(int id) {
    switch (id) {
    case IDOK:
        return "确定";
    case IDCANCEL:
        return "取消";
    case IDABORT:
        return "中止(&A)";
    case IDRETRY:
        return "重试(&R)";
    case IDIGNORE:
        return "忽略(&I)";
    case IDYES:
        return "是(&Y)";
    case IDNO:
        return "否(&N)";
    case IDTRYAGAIN:
        return "重试(&T)";
    case IDCONTINUE:
        return "继续(&C)";
    case IDHELP:
        return "帮助";
    default:
        return "";
    }
}

// Pixels to horizontal dialog units, 4 to a 6-pixel character, rounded up so that a control is
// never narrower than asked: 32 pixels give 133 / 6 = 22 units, which are 33 pixels.
short toUnitsX(int pixels) {
    return static_cast<short>((pixels * 4 + 5) / 6);
}
// The vertical counterpart, 8 units to 12 pixels, also rounded up: a height of 20 gives 171 / 12 =
// 14 units, which are 21 pixels.
short toUnitsY(int pixels) {
    return static_cast<short>((pixels * 8 + 11) / 12);
}

// The size of the text when wrapped at maxWidth. DT_CALCRECT makes DrawText fit the rectangle to
// the text without drawing, and the font is the 12-pixel one the box will use, so the result holds
// for the real control.
SIZE measureText(const std::string& text, int maxWidth) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, kFace);
    RECT r{0, 0, maxWidth, 0};
    {
        // The inner block ends the selection before the font is deleted; a font still selected
        // into a DC must not be deleted.
        platform::ScopedSelect useFont(dc, font);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
                 DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
    DeleteObject(font);
    DeleteDC(dc);
    return {r.right - r.left, r.bottom - r.top};
}

DialogTemplate layOut(const std::string& text, const std::string& caption, UINT type) {
    bool icon = (type & MB_ICONMASK) >= MB_ICONHAND && (type & MB_ICONMASK) <= MB_ICONASTERISK;
    std::vector<int> buttons = MessageBoxButtons(type);
    int n = static_cast<int>(buttons.size());
    // The default button is held in bits 8 and up: MB_DEFBUTTON2 is 0x100 and gives index 1. An
    // index past the last button falls back to the first.
    int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    if (defaultIndex >= n)
        defaultIndex = 0;

    // Text wraps at three eighths of the screen's width, but not below 240 pixels: a screen 1920
    // wide gives 720.
    int maxWidth = std::max(240, static_cast<int>(CurrentBackend().ScreenSize().cx) * 3 / 8);
    SIZE measured = measureText(text, maxWidth);
    int textLeft = kBoxMargin + (icon ? kIconSize + kBoxMargin : 0);
    // Text shorter than the icon is centred on it: one 12-pixel line starts at 12 + (32 - 12) / 2
    // = 22. Taller text starts at the margin.
    int textTop = kBoxMargin + (icon ? std::max(0, (kIconSize - static_cast<int>(measured.cy)) / 2) : 0);
    int contentBottom = std::max(textTop + static_cast<int>(measured.cy), icon ? kBoxMargin + kIconSize : 0);
    // Three buttons need 3 * 75 + 2 * 6 = 237 pixels, so even with a short text the box is at
    // least 261 wide.
    int rowWidth = n * kButtonWidth + (n - 1) * kButtonGap;
    int width = std::max(textLeft + static_cast<int>(measured.cx) + kBoxMargin, rowWidth + 2 * kBoxMargin);
    int buttonTop = contentBottom + kBoxMargin;
    int height = buttonTop + kBoxButtonHeight + kBoxMargin;

    DialogTemplate t;
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
              ((type & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
    t.exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    t.cx = toUnitsX(width);
    t.cy = toUnitsY(height);
    t.face = kFace;
    t.pointSize = kPointSize;
    t.items.push_back({kTextId, WC_STATIC, text, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, toUnitsX(textLeft),
                       toUnitsY(textTop), toUnitsX(static_cast<int>(measured.cx) + 1),
                       toUnitsY(static_cast<int>(measured.cy))});
    int left = (width - rowWidth) / 2;
    for (int i = 0; i < n; ++i) {
        // The group begins at the first button and takes in the rest, so the arrow keys move among
        // the buttons and not to the text.
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        t.items.push_back({buttons[static_cast<size_t>(i)], WC_BUTTON,
                           buttonCaption(buttons[static_cast<size_t>(i)]), style,
                           toUnitsX(left + i * (kButtonWidth + kButtonGap)), toUnitsY(buttonTop),
                           toUnitsX(kButtonWidth), toUnitsY(kBoxButtonHeight)});
    }
    return t;
}

// The icon: a disc in the colour of its kind with its sign.
void paintIcon(HWND box, UINT type) {
    COLORREF colour;
    LPCSTR sign;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        colour = RGB(0xD0, 0x20, 0x20);
        sign = "X";
        break;
    case MB_ICONQUESTION:
        colour = RGB(0x20, 0x50, 0xC0);
        sign = "?";
        break;
    case MB_ICONEXCLAMATION:
        colour = RGB(0xE8, 0xB0, 0x00);
        sign = "!";
        break;
    // boxProc paints only for the four icon kinds, so what arrives here is MB_ICONASTERISK.
    default:
        colour = RGB(0x20, 0x50, 0xC0);
        sign = "i";
        break;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    {
        // These selections end with the block, before the brush, pen and font are deleted below.
        platform::ScopedSelect useBrush(dc, brush);
        platform::ScopedSelect usePen(dc, pen);
        Ellipse(dc, kBoxMargin, kBoxMargin, kBoxMargin + kIconSize, kBoxMargin + kIconSize);
        platform::ScopedSelect useFont(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        RECT r{kBoxMargin, kBoxMargin, kBoxMargin + kIconSize, kBoxMargin + kIconSize};
        DrawText(dc, sign, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteObject(font);
    DeleteObject(pen);
    DeleteObject(brush);
    EndPaint(box, &ps);
}

bool hasButton(const BoxState& state, int id) {
    return std::find(state.buttons.begin(), state.buttons.end(), id) != state.buttons.end();
}

INT_PTR CALLBACK boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer; messages can arrive before that, so the
    // other cases check it.
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtr(box, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<BoxState*>(lParam);
        SetWindowLongPtr(box, DWLP_USER, lParam);
        // Focus goes to the button that layOut marked as default. Returning FALSE then keeps the
        // dialog code from moving it to the first tab stop.
        LRESULT def = SendMessage(box, DM_GETDEFID, 0, 0);
        if (HWND button = HIWORD(def) == DC_HASDEFID ? GetDlgItem(box, LOWORD(def)) : nullptr)
            SetDialogFocus(box, button);
        return FALSE; // the focus is set
    }
    case WM_PAINT:
        if (!state ||
            !((state->type & MB_ICONMASK) >= MB_ICONHAND && (state->type & MB_ICONMASK) <= MB_ICONASTERISK))
            return FALSE;
        paintIcon(box, state->type);
        return TRUE;
    case WM_COMMAND: {
        if (!state)
            return FALSE;
        int id = LOWORD(wParam);
        // Help is passed on to the owner and leaves the box open, so IDHELP is never a result.
        if (id == IDHELP) {
            if (HWND owner = GetWindow(box, GW_OWNER))
                SendMessage(owner, WM_HELP, 0, 0);
            return TRUE;
        }
        // Escape and the close box mean Cancel; a box with only OK takes them as OK; boxes that offer
        // no way out but their answers ignore them.
        if (id == IDCANCEL && !hasButton(*state, IDCANCEL)) {
            if (state->buttons.size() == 1 && state->buttons[0] == IDOK)
                EndDialog(box, IDOK);
            return TRUE;
        }
        // Commands from ids that are not among the box's buttons end here without closing it.
        if (hasButton(*state, id))
            EndDialog(box, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

std::vector<int> MessageBoxButtons(UINT type) {
    std::vector<int> buttons;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
        buttons = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        buttons = {IDYES, IDNO};
        break;
    case MB_RETRYCANCEL:
        buttons = {IDRETRY, IDCANCEL};
        break;
    case MB_CANCELTRYCONTINUE:
        buttons = {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
        break;
    default:
        buttons = {IDOK};
        break;
    }
    // Help goes last, so the indexes of the other buttons, and with them the default, do not
    // shift: MB_YESNO with MB_HELP gives Yes, No, Help.
    if (type & MB_HELP)
        buttons.push_back(IDHELP);
    return buttons;
}

} // namespace platform

using namespace platform;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::string message = text ? text : "";
    std::string title = caption ? caption : "错误";
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.caption = title;
    request.text = message;
    request.type = type;
    std::optional<ModalAnswer> answer = AskModalAnswer(request);
    // An answer without act is returned at once and no window is made. One with act still needs
    // the real box and is handed to RunModalDialog.
    if (answer && !answer->act)
        return static_cast<int>(answer->result);

    BoxState state;
    state.type = type;
    state.buttons = MessageBoxButtons(type);
    HWND modalOwner = ModalOwnerOf(owner);
    HWND box = CreateDialogFromTable(layOut(message, title, type), modalOwner, boxProc,
                                     reinterpret_cast<LPARAM>(&state));
    if (!box)
        return 0;
    // state and box are both in use until the modal loop returns; the window is destroyed only
    // after that, while state still exists.
    INT_PTR result = RunModalDialog(box, modalOwner, answer);
    DestroyWindow(box);
    return static_cast<int>(result);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    // The active window owns the box; if there is none, the application's main window does, and
    // without either the owner stays null.
    HWND owner = GetActiveWindow();
    if (!owner)
        if (CWnd* main = AfxGetMainWnd())
            owner = main->m_hWnd;
    CWinApp* app = AfxGetApp();
    LPCSTR caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return MessageBox(owner, lpszText, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    char text[1024];
    // A string that can't be loaded leaves an empty prompt, and the box is still shown.
    if (!LoadString(nullptr, nIDPrompt, text, sizeof text))
        text[0] = '\0';
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

// Reports success without making a sound.
BOOL MessageBeep(UINT) {
    return TRUE;
}
