#include "lmr/grid/uo_grid/uo_grid_table.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr short kRiseColour = 9;
constexpr short kFallColour = 10;
// The box a pushed change flashes on: "个股报价闪烁涨颜色" and "个股报价闪烁跌颜色".
constexpr short kFlashRiseBack = 160;
constexpr short kFlashFallBack = 161;
constexpr int kSortMarkChars = 2;

// The shown number of a cell text; a price's leading or trailing sign character only chose its colour.
double CellNumber(const CString& text, bool dropSign) {
    std::string number = text.str();
    if (dropSign && !number.empty() &&
        (number.front() == '+' || number.front() == '-' || number.front() == ' '))
        number.erase(0, 1);
    if (dropSign && !number.empty() && (number.back() == '+' || number.back() == '-'))
        number.pop_back();
    return std::atof(number.c_str());
}

short UnitFlag(int flags) {
    if (flags & kCellUnitFlag128)
        return 128;
    return (flags & kCellUnitFlag16) ? 16 : 0;
}

} // namespace

CString TextWithoutSubMarks(CString text) {
    text.Replace("<sub>", "");
    text.Replace("</sub>", "");
    return text;
}

void ChooseChangeColours(WORD columnId, const CString& oldText, const CString& newText, GridItem& colours) {
    const bool price = columnId == 10049;
    if (!price && columnId != 10050 && columnId != 10057)
        return;
    const bool rose = CellNumber(oldText, price) < CellNumber(newText, price);
    colours.foreground = &GetPublicData()->m_colors[rose ? kRiseColour : kFallColour].colour;
    colours.background = &GetPublicData()->m_colors[rose ? kFlashRiseBack : kFlashFallBack].colour;
}

int CUOGridTable::ResolveSetterColumn(int column, int flags) {
    return (flags & kCellColumnIsId) && !(flags & kCellColumnIsIndex)
               ? FindColumnIndex(static_cast<WORD>(column))
               : column;
}

template <typename Format>
int CUOGridTable::SetFormattedCell(int row, int column, int flags, const GridItem* colours,
                                   bool colourChanges, Format format) {
    if (m_columns.IsEmpty())
        return -1;
    const int col = ResolveSetterColumn(column, flags);
    if (col < 0 || col >= columnCount)
        return 0;
    char buffer[kFormattedValueSize];
    format(buffer, false);
    const CString current = GetItemText(row, col);
    if (flags & kCellCompareWithoutUnits)
        format(buffer, true);
    const CString text(buffer);
    if (text == current)
        return 1;
    GridItem copy;
    if (colours != nullptr) {
        copy.background = colours->background;
        copy.foreground = colours->foreground;
        if (colourChanges)
            if (const auto* descriptor = static_cast<hxTableColume*>(GetColumn(col)))
                ChooseChangeColours(descriptor->GetColumnId(), current, text, copy);
    }
    if (!SetItemText(row, col, text, flags, colours != nullptr ? &copy : nullptr))
        return -1;
    AdaptColumnWidth(col, (flags & kCellWidenToText) ? text.GetLength() : 0);
    return 1;
}

int CUOGridTable::SetCellLong(int row, int column, int value, int reference, int divisor, short decimals,
                              int flags, const GridItem* colours) {
    return SetFormattedCell(row, column, flags, colours, true, [&](char* out, bool withoutUnits) {
        FormatLongValue(value, reference, divisor, decimals, out, withoutUnits ? 0 : UnitFlag(flags));
    });
}

int CUOGridTable::SetCellDouble(int row, int column, double value, int reference, int divisor, short decimals,
                                int flags, const GridItem* colours) {
    return SetFormattedCell(row, column, flags, colours, true, [&](char* out, bool withoutUnits) {
        FormatDoubleValue(value, reference, divisor, decimals, out, withoutUnits ? 0 : UnitFlag(flags));
    });
}

int CUOGridTable::SetCellDoubleEx(int row, int column, double value, int reference, int divisor,
                                  short decimals, int flags, const GridItem* colours, short formatFlags) {
    return SetFormattedCell(row, column, flags, colours, true, [&](char* out, bool withoutUnits) {
        FormatDoubleValue(value, reference, divisor, decimals, out, withoutUnits ? 0 : formatFlags);
    });
}

int CUOGridTable::SetCellFloat(int row, int column, const float* value, int reference, int divisor,
                               short decimals, int flags, const GridItem* colours) {
    if (value == nullptr)
        return 0;
    return SetFormattedCell(row, column, flags, colours, false, [&](char* out, bool /*withoutUnits*/) {
        FormatDoubleValue(*value, reference, divisor, decimals, out, 0);
    });
}

void CUOGridTable::AdaptColumnWidth(int col, int textLength) {
    auto* column = static_cast<hxTableColume*>(GetColumn(col));
    if (column == nullptr)
        return;
    const auto caption = headerCaptions.find(column->GetColumnId());
    const int captionLength =
        TextWithoutSubMarks(caption != headerCaptions.end() ? caption->second : column->GetCaption())
            .GetLength();
    if (column->wantedWidth == 0)
        column->wantedWidth = captionLength + 1;
    column->wantedWidth = std::max(column->wantedWidth, textLength + 1);
    if (col == GetSortColumn() && column->wantedWidth < captionLength + kSortMarkChars)
        column->wantedWidth += kSortMarkChars;
}
