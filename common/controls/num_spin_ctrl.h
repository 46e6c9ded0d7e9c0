#pragma once
// An up-down control over floating-point values: a range, a step, and the value written formatted
// into the buddy edit. The control's own integer range only tracks where the value lies.
#include "platform/base/cstring.h"
#include "platform/controls/up_down.h"

class CNumSpinCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CNumSpinCtrl)
public:
    CNumSpinCtrl();

    void SetRangeAndStep(double minimum, double maximum, double step);
    void GetRangeAndStep(double& minimum, double& maximum, double& step) const;
    void SetValue(double value);
    double GetValue() const;
    void SetDecimalPlaces(int places) { m_decimalPlaces = places; }
    int GetDecimalPlaces() const { return m_decimalPlaces; }
    void SetFormatText(LPCTSTR format) { m_formatText = format != nullptr ? format : ""; }
    void SetTrimTrailingZeros(bool trim) { m_trim = trim ? 1 : 0; }
    CString FormatValue(double value) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void SetPositionFromValue(double value);
    void SetBuddyValue(double value);
    CString TrimZeros(CString text) const;
    DECLARE_MESSAGE_MAP()

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    int m_integerRange = 100;
    int m_decimalPlaces = -1;
    CString m_formatText;
    int m_trim = 1;
    char m_decimalPoint;
};
