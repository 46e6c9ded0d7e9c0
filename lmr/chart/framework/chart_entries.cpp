#include "lmr/chart/framework/chart_entries.h"

#include "lmr/settings/public_data.h"

#include "platform/gdi/gdi_defs.h"

#include <cstring>

ColorProperty* FindChartColor(const char* name) {
    CPublicData* data = GetPublicData();
    for (ColorProperty& entry : data->m_colors) {
        if (!entry.name.IsEmpty() && std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

CFont* FindChartFont(const char* name) {
    CPublicData* data = GetPublicData();
    for (FontProperty& entry : data->m_fonts) {
        if (!entry.name.IsEmpty() && std::strcmp(entry.name, name) == 0)
            return GetEntryFont(entry);
    }
    return nullptr;
}

COLORREF ChartColor(const char* name) {
    const ColorProperty* entry = FindChartColor(name);
    return entry != nullptr ? entry->colour : RGB(0, 0, 0);
}

BOOL IsChartOption(DWORD mask) {
    return GetPublicData()->TestOptionBits(mask, 0) != 0;
}

COLORREF InverseColor(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

int EntryPenStyle(const ColorProperty& entry) {
    return entry.penStyle >= PS_SOLID && entry.penStyle <= PS_NULL ? static_cast<int>(entry.penStyle)
                                                                   : PS_SOLID;
}

ColorEntryHolder::ColorEntryHolder(const char* name) : m_name(name), m_entry(FindChartColor(name)) {}

ColorEntryHolder::~ColorEntryHolder() {
    delete m_fallback;
}

ColorProperty* ColorEntryHolder::Get() {
    if (m_entry == nullptr)
        m_entry = FindChartColor(m_name);
    if (m_entry != nullptr)
        return m_entry;
    if (m_fallback == nullptr) {
        m_fallback = new ColorProperty;
        m_fallback->CopyFrom(nullptr);
    }
    return m_fallback;
}
