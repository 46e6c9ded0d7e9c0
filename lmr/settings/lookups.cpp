/*
 * Finds colours, fonts and options in the lists and the map of the settings, and answers null when
 * an id, index or key has no entry. List searches go from front to back and return the first
 * match, while FindSettingProperty asks the option map, on which GetOptionInt and
 * AutoPageTurnPeriodMs rest. The pointers lead to the listed entries themselves, so a change made
 * through one is seen by later readers.
 */
#include "lmr/settings/public_data.h"

#include <cctype>
#include <cstdlib>

ColorProperty* CPublicData::GetColorProperty(short id) {
    // An entry whose id equals its position is found without a search. With ids 0 to 4 followed by
    // 44, id 4 is answered here and 44 by the loop.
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
    // The number at the start of the text counts: "2*2" gives 2, and text without a number gives
    // 0, as a missing option does.
    return option != nullptr ? std::atoi(option->m_value) : 0;
}

UINT AutoPageTurnPeriodMs() {
    constexpr short kAutoPageTurnOption = 26165;
    ZovSettingProperty* option =
        GetPublicData() != nullptr ? GetPublicData()->FindSettingProperty(kAutoPageTurnOption) : nullptr;
    constexpr UINT kDefaultPeriodMs = 1000;
    constexpr double kLongestPeriodSeconds = 3600;
    if (option == nullptr)
        return kDefaultPeriodMs;
    // The option is text the user may have edited: only a number of seconds from one second to an
    // hour is taken; anything else turns pages every second.
    const char* text = option->m_value;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    while (end != nullptr && end != text && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    const bool number = end != nullptr && end != text && *end == '\0';
    // The upper bound keeps the product at 3,600,000 or less, well inside a UINT; 1.5 seconds
    // gives 1500.
    if (number && seconds >= 1 && seconds <= kLongestPeriodSeconds)
        return static_cast<UINT>(seconds * 1000);
    // A zero is replaced in the option itself, so later readers of the option find "1" as well.
    if (number && seconds == 0)
        option->m_value = "1";
    return kDefaultPeriodMs;
}
