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

UINT AutoPageTurnPeriodMs() {
    constexpr short kAutoPageTurnOption = 26165;
    ZovSettingProperty* option =
        GetPublicData() != nullptr ? GetPublicData()->FindSettingProperty(kAutoPageTurnOption) : nullptr;
    const UINT period = option != nullptr ? static_cast<UINT>(std::atof(option->m_value) * 1000) : 0;
    if (period != 0)
        return period;
    if (option != nullptr)
        option->m_value = "1";
    return 1000;
}
