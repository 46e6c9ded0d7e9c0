/*
 * Declares the MFC-style wrapper, whose calls become messages to the bar's window, so a window
 * must be created before they are used; setters that return a value give the one they replaced.
 */
#pragma once
// The progress bar ("msctls_progress32") and the class library's CProgressCtrl.
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
};
