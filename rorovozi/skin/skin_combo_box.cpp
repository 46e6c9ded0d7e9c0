#include "rorovozi/skin/skin_combo_box.h"

#include "platform/window/win_messages.h"

void CSkinComboBox::SetBgNormalPic(const std::string& path, const RECT*) {
    m_frame[0] = path;
}
void CSkinComboBox::SetBgHotPic(const std::string& path, const RECT*) {
    m_frame[1] = path;
}

void CSkinComboBox::SetDisplayText(const CString& text) {
    m_displayText = text;
    m_hasDisplayText = true;
    SetWindowText(text);
    Invalidate();
}

CString CSkinComboBox::DisplayText() const {
    if (m_hasDisplayText)
        return m_displayText;
    CString text;
    const int selected = GetCurSel();
    if (selected >= 0 && m_dropList)
        GetLBText(selected, text);
    else
        GetWindowText(text);
    return text;
}

int CSkinComboBox::SelectEntry(int index) {
    m_hasDisplayText = false;
    return SetCurSel(index);
}

// A selection by the user replaces a written text.
BOOL CSkinComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
        m_hasDisplayText = false;
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}
