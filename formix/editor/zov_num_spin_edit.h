#pragma once
// A number field with arrows: an edit that takes only the characters of a number, in red, and an
// up-down button at its right that steps the value. The value is read clamped to the range; a step
// past one end wraps to the other when wrapping is on.
#include "platform/controls/edit.h"
#include "platform/controls/up_down.h"

// The value edit: digits, Backspace, signs and a point; a text that is no number's start is undone.
class CZovNumRangeEdit : public CEdit {
    DECLARE_DYNAMIC(CZovNumRangeEdit)
public:
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    BYTE m_wrap = 0;
    int m_decimals = 3;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// The arrows, with the step they move the value by.
class CZovSpin : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CZovSpin)
public:
    double m_step = 1.0;
};

class CZovNumSpinEdit : public CWnd {
    DECLARE_DYNAMIC(CZovNumSpinEdit)
public:
    static constexpr int kValueEditId = 1;
    static constexpr int kSpinId = 2;
    static constexpr int kSpinWidth = 15;
    static constexpr COLORREF kValueColour = RGB(255, 0, 0);

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(double minimum, double maximum, double value, BOOL wrap);
    void SetStep(double step) { m_spin.m_step = step; }
    double GetStep() const { return m_spin.m_step; }
    // The typed value, held to the range.
    double GetValue();
    void SetValue(double value);
    // Steps of the arrows and of Page Up and Page Down.
    void StepBy(double steps);
    CZovNumRangeEdit& ValueEdit() { return m_edit; }
    CZovSpin& Spin() { return m_spin; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnEditColour(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZovNumRangeEdit m_edit;
    CZovSpin m_spin;
};
