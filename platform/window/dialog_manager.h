#pragma once
// The dialog manager: dialogs created from templates, the default dialog procedure, modal loops
// that disable the owner, keyboard navigation (IsDialogMessage) and the dialog item helpers.
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/modal_answers.h"
#include "platform/window/window_api.h"

// Dialog box command ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#define IDC_STATIC (-1)

#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// Window extra bytes of the dialog class.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + (int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(DLGPROC))
#define DWL_MSGRESULT DWLP_MSGRESULT
#define DWL_USER DWLP_USER
#define DLGWINDOWEXTRA 30

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM initParam);
inline HWND CreateDialogIndirect(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent,
                                 DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialogTemplate, parent, proc, 0);
}
// Templates by id (MAKEINTRESOURCE) from the registered tables.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}
// Modal: the owner (the top-level window of parent) is disabled until the dialog ends; returns the
// value given to EndDialog, or -1 when the dialog could not be created.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM initParam);
inline INT_PTR DialogBoxIndirect(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent,
                                 DLGPROC proc) {
    return DialogBoxIndirectParam(instance, dialogTemplate, parent, proc, 0);
}
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles keyboard navigation for the dialog; TRUE when the message was the dialog's (it has then
// been translated and dispatched as needed).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
// Dialog units to pixels with the dialog's own base units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

namespace platform {

// Creates a dialog from a table (CreateDialogIndirectParam without the binary step).
HWND CreateDialogFromTable(const DialogTemplate& table, HWND parent, DLGPROC proc, LPARAM initParam);
// Runs a created dialog modally over owner until EndDialog; consults answer as ModalAnswer says.
// The dialog is destroyed afterwards unless it belongs to a class-library object, which destroys it.
INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::optional<ModalAnswer>& answer);
// Makes a dialog from a table over the modal owner of parent (ModalOwnerOf), runs it as RunModalDialog
// does and destroys it; the value given to EndDialog, or -1 when the dialog could not be made.
INT_PTR RunDialogFromTable(const DialogTemplate& table, HWND parent, DLGPROC proc, LPARAM initParam,
                           const std::optional<ModalAnswer>& answer);
// True once EndDialog ended the modal run of the dialog, which goes when its loop next looks (an
// act of the modal answers that runs on learns here that a user would no longer see the dialog).
bool ModalDialogEnded(HWND dialog);
// The top-level window a modal dialog of parent is owned by.
HWND ModalOwnerOf(HWND parent);
// The font a dialog's controls were given (null: the system font).
HFONT DialogFont(HWND dialog);
// Moves the focus to a control as the dialog manager does (selecting an edit's text, moving the
// default push button look).
void SetDialogFocus(HWND dialog, HWND control);

} // namespace platform
