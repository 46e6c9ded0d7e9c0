#pragma once
// The base of every dialog of the program and its libraries. Besides the class library's dialog it
// gives each dialog the shaded push buttons of its control manager, a keyboard filter (its own
// accelerators, F1 kept from the dialog unless Shift is down), an identity ("<module>-<template id>")
// by which help and tip files find its texts, and three ways to run: modal, modeless with an owner
// pointer the dialog clears when it goes, and shown on demand (ShowEx), where a created dialog is
// shown and hidden repeatedly and runs a nested modal loop while it is visible.
#include <functional>
#include <optional>

#include "common/controls/zov_ctrl_manager.h"
#include "platform/window/dialog_wnd.h"

class CDataExchange;

// The registered message "Open DataTip": asks a dialog for its identity (wParam 0, lParam the
// address of a CString), or, with wParam equal to the message's own id, runs its modal loop with
// lParam as the flags.

// The Windows name of the module holding this library's code: "lmr.exe", "Formix.dll", "Recv.dll".
const CString& DialogModuleName();

class CZovBaseDialog : public CDialog {
    DECLARE_DYNAMIC(CZovBaseDialog)
public:
    // ShowEx codes beyond the SW_* show codes.
    static constexpr int kShowCancel = 18;
    static constexpr int kShowOK = 273;

    CZovBaseDialog();
    CZovBaseDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    CZovBaseDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~CZovBaseDialog() override;

    // The owner keeps its pointer to this dialog in *ppOwnerSlot; OK and Cancel then destroy the
    // window, and the end of the window nulls the owner's pointer and deletes this object.
    void SetExtraData(CZovBaseDialog** ppOwnerSlot) { m_ppOwnerSlot = ppOwnerSlot; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    virtual int CreateModeless() { return 0; }
    // WM_HELP: swallowed.
    virtual BOOL OnHelpInfo(LPARAM lpHelpInfo);
    // The help command (id 9).
    virtual void OnHelp() {}
    virtual LRESULT OnNcHitTest(CPoint point);
    // A press on the caption's help button shows the dialog's text from "HelpID.cfg" in a pinned
    // data tip; every other hit code gets the default processing.
    virtual void OnNcHelpButton(UINT nHitTest, int x, int y);
    virtual void OnAfterDestroy() {}
    virtual void OnBeforeCancel() {}
    virtual int ShowEx(int nShowCode);
    virtual void ResetShowState(int nUnused);

    // Shows the window as every dialog of the program does: a minimised dialog is restored rather
    // than shown minimised. Returns whether it was visible before.
    BOOL ShowDialogWindow(int nCmdShow);
    // "<module>-<template id>".
    CString DialogIdentity() const;

    bool IsClosed() const { return m_bClosed != 0; }
    CZovCtrlManager& ControlManager() { return m_ctrlManager; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTestMessage(WPARAM, LPARAM lParam);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnHelpMessage(WPARAM, LPARAM lParam);
    afx_msg void OnHelpCommand();
    afx_msg LRESULT OnDialogIdentity(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

protected:
    // Ends the dialog's run (modal or shown on demand) with the result.
    void EndWithResult(int nResult);

    HACCEL m_hAccel = nullptr;
    BYTE m_bClosed = 0;
    CZovBaseDialog** m_ppOwnerSlot = nullptr;
    CZovCtrlManager m_ctrlManager;

private:
    void drawHelpButton();
    bool inOwnerPointerMode() const { return m_ppOwnerSlot && *m_ppOwnerSlot; }

    // Asks the modal answers about a modal run about to start: the result when they end it at
    // once, otherwise none, with their act (if any) kept for the run's loop.
    std::optional<INT_PTR> TakeModalAnswer(UINT templateId);

    // A test's scripted answer for this modal run: played on the first idle moment of the loop;
    // when it leaves the dialog open, the next idle moment ends it with its result.
    std::function<void(HWND)> m_scriptedAct;
    INT_PTR m_scriptedResult = 0;
    bool m_scriptPlayed = false;
};

// The library's DDX_Control: binds the control member to the dialog's item once, through the
// member's own subclassing, so the control manager leaves that item alone. An item the member cannot
// take raises CNotSupportedException.
void DDX_ZovControl(CDataExchange* pDX, int nIDC, CWnd& rControl);
