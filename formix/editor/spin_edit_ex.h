#pragma once
// A parameter's number field in the parameter wizard: bound to one parameter, its range and step
// are the parameter's, and every change of its text is the parameter's new current value at once.
#include "formix/editor/zov_num_spin_edit.h"

class CValue;
class CNumericValue;

class CSpinEditEx : public CZovNumSpinEdit {
    DECLARE_DYNAMIC(CSpinEditEx)
public:
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    // Binds a numeric parameter; anything else leaves the field unbound.
    void Bind(CValue* value);
    void Place(int x, int y);
    CNumericValue* Bound() const { return m_bound; }

protected:
    afx_msg void OnValueChanged();
    DECLARE_MESSAGE_MAP()

private:
    CNumericValue* m_bound = nullptr;
};
