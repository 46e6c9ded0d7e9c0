/*
 * Turns a dialog table into a window bound to a CDialog and runs it modally or modeless. Create,
 * CreateIndirect and DoModal each get their own DialogTemplate and pass it to
 * CreateDialogWindowOf. WM_INITDIALOG then comes back through the message map to OnInitDialog,
 * which loads the controls with UpdateData(FALSE). The IDOK command saves them with
 * UpdateData(TRUE) before EndDialog, while IDCANCEL ends the dialog without saving.
 */
#include "platform/window/dialog_wnd.h"

#include "platform/base/modules.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

using namespace platform;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOKCommand)
ON_COMMAND(IDCANCEL, &CDialog::OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

bool CDialog::TemplateTable(DialogTemplate* out) const {
    if (m_lpDialogTemplate)
        return ParseDialogTemplate(m_lpDialogTemplate, out);
    // Tables are registered by number, so a string name finds none and the caller gets false.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName))
        return false;
    const DialogTemplate* table =
        FindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)), LibraryOfObject(this));
    if (!table)
        return false;
    *out = *table;
    return true;
}

BOOL platform::CreateDialogWindowOf(CWnd& object, const DialogTemplate& table, HWND parent) {
    // The hook attaches the object while the window is being made, so WM_INITDIALOG, sent during
    // creation, already reaches its message map.
    AfxHookWindowCreate(&object);
    HWND hWnd = CreateDialogFromTable(table, parent, nullptr, 0);
    AfxUnhookWindowCreate();
    // Creation can fail after the attachment; a handle to a window that is gone must not stay in
    // the object.
    if (!hWnd && object.m_hWnd && !::IsWindow(object.m_hWnd))
        object.Detach();
    return hWnd != nullptr;
}

HWND CDialog::parentForCreate(CWnd* pParentWnd) const {
    if (pParentWnd)
        return pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    // A dialog that is itself the main window cannot be its own parent and gets none.
    return main && main != this ? main->m_hWnd : nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    DialogTemplate table;
    if (!TemplateTable(&table))
        return FALSE;
    return CreateDialogWindowOf(*this, table, parentForCreate(pParentWnd));
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
    DialogTemplate table;
    // The bytes are read here and no pointer is kept, so the caller may free them after the call.
    if (!ParseDialogTemplate(lpDialogTemplate, &table))
        return FALSE;
    m_pParentWnd = pParentWnd;
    return CreateDialogWindowOf(*this, table, parentForCreate(pParentWnd));
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
    // Only the pointer is stored: the bytes must live until DoModal has read them.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    DialogTemplate table;
    if (!TemplateTable(&table))
        return -1;
    ModalRequest request;
    request.kind = ModalKind::Dialog;
    request.templateId = m_lpDialogTemplate ? 0 : m_nIDHelp;
    request.caption = table.caption;
    std::optional<ModalAnswer> answer = AskModalAnswer(request);
    // An answer that has no action to perform is returned before any window exists, so
    // OnInitDialog does not run.
    if (answer && !answer->act)
        return answer->result;

    HWND owner = ModalOwnerOf(parentForCreate(m_pParentWnd));
    // Reset before creation, because OnInitDialog runs inside it and may already call EndDialog.
    m_nModalResult = -1;
    if (!CreateDialogWindowOf(*this, table, owner))
        return -1;
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    INT_PTR result = RunModalDialog(m_hWnd, owner, answer);
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // The controls are gone once DoModal returns; callers read the members that UpdateData(TRUE)
    // filled.
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // TRUE lets the dialog manager set the initial focus; an override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOKCommand() {
    OnOK();
}

void CDialog::OnCancelCommand() {
    OnCancel();
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CException* e) {
        // The exception is thrown by pointer and must be released here. Members exchanged before
        // the failure keep their new values; nothing is rolled back.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::NextDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // The last argument, 1, makes the first a window handle instead of a direction.
    if (pWndCtrl)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) {
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const {
    // The low word is the id and the high word DC_HASDEFID; 0 means no default button.
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the message has been handled already and must not be dispatched again.
    return ::IsDialogMessage(m_hWnd, pMsg);
}
