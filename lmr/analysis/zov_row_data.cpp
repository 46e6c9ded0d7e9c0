/*
 * Turns calculated numbers into short texts with a unit and reads such texts back as numbers, so a
 * number read back carries the rounding of the text. A row makes an item the first time a column
 * id is written and reuses it for later writes, so a returned pointer stays good until the row's
 * items are cleared or the row is destroyed.
 */
#include "lmr/analysis/zov_row_data.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

void ZovDataItem::Set(const char* newText, const char* newUnit, BYTE newKind) {
    // Both texts are emptied before the arguments are read, so neither argument may point into
    // this item's own text or unit.
    text.Empty();
    unit.Empty();
    kind = newKind;
    if (newText != nullptr)
        text = newText;
    if (newUnit != nullptr)
        unit = newUnit;
}

void ZovDataItem::SetValue(double value) {
    kind = kNumericText;
    text.Empty();
    unit.Empty();
    // A missing value stays numeric with an empty text, which GetNumber reads as 0.
    if (value == kMissingCalcValue)
        return;
    const double magnitude = std::fabs(value);
    double shown = value;
    if (magnitude >= 1e8) {
        shown = value / 1e8;
        unit = "亿";
    } else if (magnitude >= 10000) {
        shown = value / 10000;
        unit = "万";
    } else if (magnitude >= 1000) {
        shown = value / 1000;
        unit = "千";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", shown);
    text = buffer;
}

double ZovDataItem::GetNumber() const {
    if (!IsNumeric())
        return 0;
    double scale = 0;
    if (unit.IsEmpty())
        scale = 1;
    else if (unit.CompareNoCase("亿") == 0)
        scale = 1e8;
    else if (unit.CompareNoCase("万") == 0)
        scale = 1e4;
    else if (unit.CompareNoCase("千") == 0)
        scale = 1e3;
    if (scale == 0)
        return 0;
    // The formatted values put their colouring sign before a number that carries its own: "--1.50"
    // is minus 1.50, not a number that stops at its first character.
    const char* start = text;
    // The second character is looked at only after the first has matched, so an empty text is
    // never read past its end. In " 3.75" the blank stays, because strtod skips it.
    if ((start[0] == '+' || start[0] == '-' || start[0] == ' ') && (start[1] == '+' || start[1] == '-'))
        ++start;
    return std::strtod(start, nullptr) * scale;
}

ZovDataItem* ZovOneRowData::Ensure(int columnId) {
    std::unique_ptr<ZovDataItem>& item = m_items[columnId];
    if (!item)
        item = std::make_unique<ZovDataItem>();
    return item.get();
}

ZovDataItem* ZovOneRowData::SetItem(int columnId, const char* text, const char* unit, BYTE kind) {
    ZovDataItem* item = Ensure(columnId);
    item->Set(text, unit, kind);
    return item;
}

ZovDataItem* ZovOneRowData::SetValue(int columnId, double value) {
    ZovDataItem* item = Ensure(columnId);
    item->SetValue(value);
    return item;
}

ZovDataItem* ZovOneRowData::GetItem(int columnId) const {
    // Looking up with find keeps a mere question from adding an empty slot, as operator[] would.
    auto found = m_items.find(columnId);
    return found != m_items.end() ? found->second.get() : nullptr;
}
