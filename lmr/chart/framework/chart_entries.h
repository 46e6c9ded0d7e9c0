#pragma once
// The named colour, font and option entries of the settings service that the chart draws with,
// and the holder through which a coordinate system keeps one colour entry.
#include "platform/base/win_types.h"

struct ColorProperty;
class CFont;

// The live settings entry of that name, or null while the settings hold none.
ColorProperty* FindChartColor(const char* name);
CFont* FindChartFont(const char* name);
// The colour of the named entry; black while the settings hold none.
COLORREF ChartColor(const char* name);
// Whether every bit of the mask is set in the first option word.
BOOL IsChartOption(DWORD mask);
// Each of red, green and blue replaced by 255 minus it: stands out from the colour.
COLORREF InverseColor(COLORREF colour);
// An entry's pen style as a pen can take it: entries without a style draw solid.
int EntryPenStyle(const ColorProperty& entry);

// Points at a settings colour entry by name. While the settings hold no such entry it answers the
// settings' fallback line style, so drawing code always has an entry to read.
class ColorEntryHolder {
public:
    explicit ColorEntryHolder(const char* name);
    ~ColorEntryHolder();
    ColorEntryHolder(const ColorEntryHolder&) = delete;
    ColorEntryHolder& operator=(const ColorEntryHolder&) = delete;

    ColorProperty* Get();
    void Set(ColorProperty* entry) { m_entry = entry; }

private:
    const char* m_name;
    ColorProperty* m_entry;
    ColorProperty* m_fallback = nullptr;
};
