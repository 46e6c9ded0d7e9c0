#include "platform/skin/layouts.h"

#include <cstring>

#include "platform/skin/skin_values.h"

namespace DuiLib {

LPCSTR CVerticalLayoutUI::GetClass() const {
    return "VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "VerticalLayout") == 0 ? this : CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rect) {
    CControlUI::SetPos(rect);
    LayOutLineWithScrolling(true);
}

LPCSTR CHorizontalLayoutUI::GetClass() const {
    return "HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "HorizontalLayout") == 0 ? this : CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rect) {
    CControlUI::SetPos(rect);
    LayOutLineWithScrolling(false);
}

LPCSTR CTabLayoutUI::GetClass() const {
    return "TabLayoutUI";
}

void* CTabLayoutUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "TabLayout") == 0 ? this : CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    m_current = index;
    ShowCurrent();
    return true;
}

void CTabLayoutUI::ShowCurrent() {
    for (int i = 0; i < GetCount(); ++i)
        GetItemAt(i)->SetVisible(i == m_current);
    NeedUpdate();
}

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index))
        return false;
    // The first page shows until another is chosen; pages added later wait hidden.
    if (m_current < 0)
        m_current = 0;
    else if (index <= m_current)
        ++m_current;
    ShowCurrent();
    return true;
}

bool CTabLayoutUI::RemoveAt(int index) {
    if (!CContainerUI::RemoveAt(index))
        return false;
    if (index < m_current || m_current >= GetCount())
        --m_current;
    if (m_current < 0 && GetCount() > 0)
        m_current = 0;
    ShowCurrent();
    return true;
}

void CTabLayoutUI::RemoveAll() {
    CContainerUI::RemoveAll();
    m_current = -1;
}

bool CTabLayoutUI::SetAttribute(LPCSTR name, LPCSTR value) {
    if (std::strcmp(name, "selectedid") == 0)
        return ParseInt(value, 0, kMaxExtent, m_chosen);
    return CContainerUI::SetAttribute(name, value);
}

void CTabLayoutUI::DoInit() {
    SelectItem(m_chosen);
}

} // namespace DuiLib
