/*
 * Carries each change of the field's text into the bound parameter and then tells the parent
 * window. SetRange writes the text and so raises EN_CHANGE itself, which is why Bind lets go of
 * the parameter meanwhile.
 */
#include "formix/editor/spin_edit_ex.h"

#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_map.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CSpinEditEx, CZovNumSpinEdit)

BEGIN_MESSAGE_MAP(CSpinEditEx, CZovNumSpinEdit)
ON_CONTROL(EN_CHANGE, CZovNumSpinEdit::kValueEditId, &CSpinEditEx::OnValueChanged)
END_MESSAGE_MAP()

BOOL CSpinEditEx::Create(CWnd* parent, const RECT& rect, UINT id) {
    if (!CZovNumSpinEdit::Create(WS_TABSTOP, rect, parent, id))
        return FALSE;
    SetRange(0, 100, 0, TRUE);
    SetStep(1);
    return TRUE;
}

void CSpinEditEx::Bind(CValue* value) {
    // Both the numeric flag and the cast must agree; a null value unbinds the field.
    m_bound = value && (value->flags & ValueIsNumeric) ? dynamic_cast<CNumericValue*>(value) : nullptr;
    if (!m_bound)
        return;
    // Unbound while the text changes, so that showing the value does not write it back.
    CNumericValue* bound = m_bound;
    m_bound = nullptr;
    SetRange(bound->GetMinimum(), bound->GetMaximum(), bound->GetValue(), TRUE);
    SetStep(bound->GetStep());
    m_bound = bound;
}

void CSpinEditEx::Place(int x, int y) {
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNA);
}

void CSpinEditEx::OnValueChanged() {
    if (!m_bound)
        return;
    CString text;
    text.Format("%.3f", GetValue());
    // GetValue limits the number to the range: with 0 to 100, a typed 150 stores 100 while the
    // field still shows 150.
    m_bound->SetCurrent(std::atof(text.GetString()));
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::CompileUpdateDataMessage(), 0, 0);
}
