#include "lmr/settings/public_data.h"

#include <cstdlib>

ColorProperty* CPublicData::GetColorProperty(short id) {
    if (id >= 0 && id < m_colorList.GetSize() && m_colorList[id]->id == id)
        return m_colorList[id];
    for (INT_PTR i = 0; i < m_colorList.GetSize(); ++i) {
        if (m_colorList[i]->id == id)
            return m_colorList[i];
    }
    return nullptr;
}

ColorProperty* CPublicData::GetColorPropertyAt(short index) {
    if (index < 0 || index >= m_indicatorLineColors.GetSize())
        return nullptr;
    return m_indicatorLineColors[index];
}

FontProperty* CPublicData::FindFontProperty(short id) {
    for (INT_PTR i = 0; i < m_fontList.GetSize(); ++i) {
        if (m_fontList[i]->id == id)
            return m_fontList[i];
    }
    return nullptr;
}

ZovSettingProperty* CPublicData::FindOptionById(short id) {
    for (INT_PTR i = 0; i < m_optionList.GetSize(); ++i) {
        if (m_optionList[i]->m_id == static_cast<WORD>(id))
            return m_optionList[i];
    }
    return nullptr;
}

ZovSettingProperty* CPublicData::FindSettingProperty(int key) {
    ZovSettingProperty* option = nullptr;
    return m_optionMap.Lookup(static_cast<DWORD>(key), option) ? option : nullptr;
}

int CPublicData::GetOptionInt(int key) {
    const ZovSettingProperty* option = FindSettingProperty(key);
    return option != nullptr ? std::atoi(option->m_value) : 0;
}
