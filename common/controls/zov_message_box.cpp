#include "common/controls/zov_message_box.h"

#include <memory>

#include "common/config/user_path.h"
#include "common/controls/zov_dialog_template.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/window/message_box.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kDefaultCaptionString = 57344;
constexpr UINT kIgnoredCommand = 8;
constexpr int kAgainSettingFolderKind = 4;
constexpr BYTE kVariablePitch = 2;

CString againIniPath() {
    return GetUserPath(kAgainSettingFolderKind, 0) + "again.ini";
}

CString againKey(UINT type) {
    CString key;
    key.Format("%d", static_cast<int>(type & kZovAgainBoxMask));
    return key;
}

bool asksAgainBox(UINT type) {
    return (type & (kZovAskAgainBox | kZovRemindAgainBox)) != 0;
}

CString boxCaption(LPCTSTR caption) {
    if (caption && *caption)
        return caption;
    char text[1024] = {};
    if (LoadString(AfxGetInstanceHandle(), kDefaultCaptionString, text, sizeof text) > 0)
        return text;
    return "Error";
}

ZovMessageBoxState* stateOf(HWND dialog) {
    return reinterpret_cast<ZovMessageBoxState*>(GetWindowLongPtr(dialog, DWLP_USER));
}

// The icon control only paints its icon; its own procedure still sees its end, to free its state.
LRESULT CALLBACK zovMessageBoxIconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ZovMessageBoxState* state = stateOf(GetParent(hwnd));
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (state && state->hIcon)
            DrawIcon(dc, 0, 0, state->hIcon);
        EndPaint(hwnd, &ps);
    } else if (message == WM_NCDESTROY && state && state->iconControlProc) {
        CallWindowProc(state->iconControlProc, hwnd, message, wParam, lParam);
    }
    return 0;
}

void initialiseBox(HWND dialog, ZovMessageBoxState& state) {
    for (int id : state.controlIds)
        SendDlgItemMessage(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state.hFont), 0);
    CheckDlgButton(dialog, kZovBoxCheckId, BST_UNCHECKED);
    // Through the dialog manager, so the default look follows the focus.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, state.nDefaultId)), TRUE);
    if (!state.bCancelAllowed)
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    if (state.hIcon)
        state.iconControlProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(GetDlgItem(dialog, kZovBoxIconId), GWLP_WNDPROC,
                                                       reinterpret_cast<LONG_PTR>(&zovMessageBoxIconProc)));
}

INT_PTR closingResult(HWND dialog, const ZovMessageBoxState& state, int id) {
    INT_PTR result = id;
    if (IsDlgButtonChecked(dialog, kZovBoxCheckId) == BST_CHECKED) {
        if (state.checkKind == ZovCheckKind::Ask)
            result += kZovAskAgainBox;
        else if (state.checkKind == ZovCheckKind::Remind)
            result += kZovRemindAgainBox;
    }
    return result;
}

// What a modeless box keeps for its lifetime: freed with its window.
struct ModelessBox : ZovMessageBoxState {
    std::unique_ptr<CZovDialogTemplate> layout;
};

INT_PTR CALLBACK zovMessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initialiseBox(dialog, *reinterpret_cast<ZovMessageBoxState*>(lParam));
        return FALSE;
    case WM_NCDESTROY:
        if (ZovMessageBoxState* state = stateOf(dialog); state && state->bModeless) {
            DeleteObject(state->hFont);
            delete static_cast<ModelessBox*>(state);
        }
        return FALSE;
    case WM_COMMAND: {
        ZovMessageBoxState* state = stateOf(dialog);
        int id = LOWORD(wParam);
        if (!state || id == static_cast<int>(kIgnoredCommand) || id == kZovBoxCheckId)
            return TRUE;
        if (id == IDCANCEL && !state->bCancelAllowed)
            return TRUE;
        // There is no help viewer: the help button keeps the box open and does nothing else.
        if (id == kZovBoxHelpId)
            return TRUE;
        EndDialog(dialog, closingResult(dialog, *state, id));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

HFONT createBoxFont() {
    return CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kVariablePitch, "宋体");
}

} // namespace

INT_PTR ZovMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nHelpContext,
                      BOOL bModeless, LPCTSTR lpszSection) {
    bool remembers = asksAgainBox(nType) && lpszSection;
    if (remembers && GetPrivateProfileInt(lpszSection, againKey(nType), 1, againIniPath()) == 0)
        return IDCANCEL;

    HWND owner = hOwner ? hOwner : GetDesktopWindow();
    CString caption = boxCaption(lpszCaption);
    if ((nType & MB_ICONHAND) && (nType & kZovSystemModalType))
        return MessageBox(owner, lpszText, caption, nType);

    INT_PTR result;
    if (bModeless) {
        auto box = std::make_unique<ModelessBox>();
        box->bModeless = true;
        box->nHelpContext = nHelpContext;
        box->hFont = createBoxFont();
        box->layout = std::make_unique<CZovDialogTemplate>(lpszText, nType, TRUE, *box);
        result = box->layout->Run(caption, owner, zovMessageBoxProc);
        if (result)
            box.release(); // the window frees it when it goes
        else
            DeleteObject(box->hFont);
    } else {
        ZovMessageBoxState state;
        state.nHelpContext = nHelpContext;
        state.hFont = createBoxFont();
        CZovDialogTemplate layout(lpszText, nType, FALSE, state);
        result = layout.Run(caption, owner, zovMessageBoxProc);
        DeleteObject(state.hFont);
    }

    if (remembers && (result & (kZovAskAgainBox | kZovRemindAgainBox)))
        WritePrivateProfileString(lpszSection, againKey(nType), "0", againIniPath());
    return result;
}
