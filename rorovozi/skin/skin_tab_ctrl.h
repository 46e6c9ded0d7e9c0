#pragma once
// The skin library's tab bar: items added by index, with state pictures and a fixed item size.
#include <string>

#include "platform/controls/tab_control.h"
#include "rorovozi/skin/skin_control.h"

class CSkinTabCtrl : public CTabCtrl, public ISkinControl {
public:
    void AddItem(int index, int value);
    void SetItemText(int index, const char* text);
    void SetItemsImage(const std::string& normal, const std::string& highlight, const std::string& pressed,
                       const RECT* margins = nullptr);
    void SetItemSize(CSize size) { CTabCtrl::SetItemSize(size); }

private:
    std::string m_images[3];
};
