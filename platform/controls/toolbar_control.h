/*
 * Gives typed member functions to the messages of a native tool-bar window. Calls go through one
 * private helper that sends synchronously to the current window handle, so the window must exist
 * first, and the buttons, texts and states live in the control rather than in this class. Buttons
 * are addressed either by position or by command id, and the two are not interchangeable: a
 * parameter named nIndex takes a position, one named nID a command id.
 */
#pragma once
// The class library's tool-bar control over the "ToolbarWindow32" window.
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The control reads button records by this size, so it has to be told before any bitmap or
    // button is added.
    void SetButtonStructSize(int nSize) { Send(TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(nSize)); }
    // Pictures from a bitmap strip: a resource id or a bitmap; returns the index of the first.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, CBitmap* pBitmap);
    // lpButtons must point at nNumButtons consecutive records, which are appended after the
    // existing buttons.
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons) {
        return static_cast<BOOL>(
            Send(TB_ADDBUTTONSA, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
    }
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton) {
        return static_cast<BOOL>(
            Send(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
    }
    BOOL DeleteButton(int nIndex) {
        return static_cast<BOOL>(Send(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex)));
    }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const {
        return static_cast<BOOL>(
            Send(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
    }
    int GetButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }
    // An unknown id makes the control answer -1, which arrives here as the largest UINT. Compare
    // with static_cast<UINT>(-1), as a test for less than zero can never succeed.
    UINT CommandToIndex(UINT nID) const { return static_cast<UINT>(Send(TB_COMMANDTOINDEX, nID)); }
    // Works by position, so it also reaches separators, whose command ids need not be unique.
    // Hidden buttons yield no rectangle.
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
        return static_cast<BOOL>(
            Send(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    BOOL GetRect(int nID, LPRECT lpRect) const {
        return static_cast<BOOL>(
            Send(TB_GETRECT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Width travels in the low word and height in the high word, so each is cut to 16 bits: 23 by
    // 22 is sent as 0x00160017.
    BOOL SetButtonSize(CSize size) {
        return static_cast<BOOL>(Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    // The control accepts a picture size only before the first bitmap is added.
    BOOL SetBitmapSize(CSize size) {
        return static_cast<BOOL>(Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    DWORD GetButtonSize() const { return static_cast<DWORD>(Send(TB_GETBUTTONSIZE)); }
    void AutoSize() { Send(TB_AUTOSIZE); }
    // At most this many rows of text under the pictures; 0 shows none.
    BOOL SetMaxTextRows(int iMaxRows) {
        return static_cast<BOOL>(Send(TB_SETMAXTEXTROWS, static_cast<WPARAM>(iMaxRows)));
    }
    int GetTextRows() const { return static_cast<int>(Send(TB_GETTEXTROWS)); }

    // These setters change one state bit and leave the others alone, unlike SetState.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return SetFlag(TB_ENABLEBUTTON, nID, bEnable); }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return SetFlag(TB_CHECKBUTTON, nID, bCheck); }
    BOOL PressButton(int nID, BOOL bPress = TRUE) { return SetFlag(TB_PRESSBUTTON, nID, bPress); }
    BOOL HideButton(int nID, BOOL bHide = TRUE) { return SetFlag(TB_HIDEBUTTON, nID, bHide); }
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE) {
        return SetFlag(TB_INDETERMINATE, nID, bIndeterminate);
    }
    BOOL IsButtonEnabled(int nID) const {
        return static_cast<BOOL>(Send(TB_ISBUTTONENABLED, static_cast<WPARAM>(nID)));
    }
    BOOL IsButtonChecked(int nID) const {
        return static_cast<BOOL>(Send(TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID)));
    }
    BOOL IsButtonPressed(int nID) const {
        return static_cast<BOOL>(Send(TB_ISBUTTONPRESSED, static_cast<WPARAM>(nID)));
    }
    BOOL IsButtonHidden(int nID) const {
        return static_cast<BOOL>(Send(TB_ISBUTTONHIDDEN, static_cast<WPARAM>(nID)));
    }
    BOOL IsButtonIndeterminate(int nID) const {
        return static_cast<BOOL>(Send(TB_ISBUTTONINDETERMINATE, static_cast<WPARAM>(nID)));
    }
    // Replaces the complete set of state bits. Passing TBSTATE_CHECKED alone would also disable
    // the button, because TBSTATE_ENABLED is then absent.
    BOOL SetState(int nID, UINT nState) {
        return static_cast<BOOL>(Send(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
    }
    // An unknown id gives -1, which has every bit set, so check for it before masking out a state.
    int GetState(int nID) const { return static_cast<int>(Send(TB_GETSTATE, static_cast<WPARAM>(nID))); }
    int AddString(UINT nStringID);
    // Expects strings laid end to end with an extra null after the last, as in "New\0Open\0",
    // where the literal's own terminator supplies the second null. Returns the index of the first
    // string added.
    int AddStrings(LPCTSTR lpszStrings) {
        return static_cast<int>(Send(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(lpszStrings)));
    }
    // The caller fills in cbSize and dwMask beforehand; dwMask selects which fields are written.
    // Returns the button's position, or -1 for an unknown id.
    int GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const {
        return static_cast<int>(
            Send(TB_GETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)));
    }
    BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi) {
        return static_cast<BOOL>(
            Send(TB_SETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)));
    }
    // Zero or more is the position of the button under the point. A negative answer means a
    // separator or no button at all.
    int HitTest(LPPOINT ppt) const {
        return static_cast<int>(Send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt)));
    }
    BOOL GetMaxSize(LPSIZE pSize) const {
        return static_cast<BOOL>(Send(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(pSize)));
    }
    int GetRows() const { return static_cast<int>(Send(TB_GETROWS)); }
    BOOL SetCmdID(int nIndex, UINT nID) {
        return static_cast<BOOL>(Send(TB_SETCMDID, static_cast<WPARAM>(nIndex), nID));
    }
    int GetHotItem() const { return static_cast<int>(Send(TB_GETHOTITEM)); }
    int SetHotItem(int nHot) { return static_cast<int>(Send(TB_SETHOTITEM, static_cast<WPARAM>(nHot))); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(TB_GETEXTENDEDSTYLE)); }
    // Bits left out of dwExStyle are cleared, so combine with GetExtendedStyle to keep the present
    // ones.
    DWORD SetExtendedStyle(DWORD dwExStyle) {
        return static_cast<DWORD>(Send(TB_SETEXTENDEDSTYLE, 0, dwExStyle));
    }
    DWORD GetStyle() const { return static_cast<DWORD>(Send(TB_GETSTYLE)); }
    void SetStyle(DWORD dwStyle) { Send(TB_SETSTYLE, 0, dwStyle); }
    // The control draws from the list without taking ownership, so the list must outlive its use
    // by the bar.
    CImageList* SetImageList(CImageList* pImageList) { return SetList(TB_SETIMAGELIST, pImageList); }
    CImageList* GetImageList() const { return GetList(TB_GETIMAGELIST); }
    CImageList* SetHotImageList(CImageList* pImageList) { return SetList(TB_SETHOTIMAGELIST, pImageList); }
    CImageList* GetHotImageList() const { return GetList(TB_GETHOTIMAGELIST); }
    CImageList* SetDisabledImageList(CImageList* pImageList) {
        return SetList(TB_SETDISABLEDIMAGELIST, pImageList);
    }
    CImageList* GetDisabledImageList() const { return GetList(TB_GETDISABLEDIMAGELIST); }
    CToolTipCtrl* GetToolTips() const { return m_tips.For(reinterpret_cast<HWND>(Send(TB_GETTOOLTIPS))); }
    // Buttons added before the tooltip is set are not registered with it, so set it first.
    void SetToolTips(CToolTipCtrl* pTip) {
        Send(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(pTip ? pTip->m_hWnd : nullptr));
    }
    // Runs the customise dialog.
    void Customize() { Send(TB_CUSTOMIZE); }
    // The buttons' layout saved to or restored from the registry value under the key.
    void SaveState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName) {
        SaveRestore(TRUE, hKeyRoot, lpszSubKey, lpszValueName);
    }
    void RestoreState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName) {
        SaveRestore(FALSE, hKeyRoot, lpszSubKey, lpszValueName);
    }
    // The window that receives the commands and notifications.
    void SetOwner(CWnd* pWnd) { Send(TB_SETPARENT, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : nullptr)); }

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    // The flag is carried in the low word only, so pass TRUE or FALSE: a value such as 0x10000
    // would arrive as zero.
    BOOL SetFlag(UINT message, int nID, BOOL on) {
        return static_cast<BOOL>(Send(message, static_cast<WPARAM>(nID), MAKELPARAM(on, 0)));
    }
    // The record can live on the stack because Send returns only when the control has finished
    // with it. The control's answer is dropped here, so SaveState and RestoreState report no
    // failure.
    void SaveRestore(BOOL save, HKEY root, LPCTSTR subKey, LPCTSTR valueName) {
        TBSAVEPARAMS where{root, subKey, valueName};
        Send(TB_SAVERESTOREA, static_cast<WPARAM>(save), reinterpret_cast<LPARAM>(&where));
    }
    CImageList* SetList(UINT message, CImageList* pImageList);
    CImageList* GetList(UINT message) const;
    // Mutable because the const GetToolTips passes the handle it has just fetched through this
    // view.
    mutable platform::ControlView<CToolTipCtrl> m_tips;
};
