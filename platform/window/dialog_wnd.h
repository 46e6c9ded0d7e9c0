#pragma once
// The class library's dialog: a CWnd over a dialog made from a template, run modally (DoModal) or
// modeless (Create), with OnInitDialog, OnOK, OnCancel and data exchange through UpdateData.
#include "platform/window/dialog_manager.h"
#include "platform/window/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modeless: the template's window is created and shown when its style says WS_VISIBLE. Without a
    // parent the application's main window is the parent.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);
    // DoModal runs the template given here instead of the one named at construction.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                           void* lpDialogInit = nullptr);
    // Runs the dialog modally over its owner (disabled meanwhile); returns the value given to EndDialog,
    // or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // The table the dialog is made from: the in-memory template it was given, else the one its
    // resource id names, looked up first in the library its class lives in. False when there is none.
    bool TemplateTable(platform::DialogTemplate* out) const;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    // Keyboard messages go through the dialog manager (Tab, arrows, Enter, Escape, mnemonics).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOKCommand();
    afx_msg void OnCancelCommand();
    DECLARE_MESSAGE_MAP()

private:
    HWND parentForCreate(CWnd* pParentWnd) const;
};

namespace platform {

// Makes the window of a class-library object (a dialog, a dialog bar, a form view) from a dialog
// table, the object attached to it before its first message. When the dialog cannot be made the
// object is left without a window and the answer is FALSE.
BOOL CreateDialogWindowOf(CWnd& object, const DialogTemplate& table, HWND parent);

} // namespace platform
