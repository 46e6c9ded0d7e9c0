#include "rorovozi/skin/skin_tab_ctrl.h"

void CSkinTabCtrl::AddItem(int index, int) {
    InsertItem(index, "");
}

void CSkinTabCtrl::SetItemText(int index, const char* text) {
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    SetItem(index, &item);
}

void CSkinTabCtrl::SetItemsImage(const std::string& normal, const std::string& highlight,
                                 const std::string& pressed, const RECT*) {
    m_images[0] = normal;
    m_images[1] = highlight;
    m_images[2] = pressed;
}
