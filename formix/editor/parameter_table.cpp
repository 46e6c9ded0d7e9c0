#include "formix/editor/parameter_table.h"

#include <cmath>
#include <cstdlib>

#include "formix/editor/grid_ctrl.h"

#include "common/controls/control_colors.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_text.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kParamColumnCount = 6;
constexpr int kHeaderPadding = 5;
constexpr UINT kHeaderFormat = DT_WORDBREAK;
constexpr UINT kNumberFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kDataFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const char* const kParamHeaders[kParamColumnCount] = {"", "参数名", "最小", "最大", "当前值", "步长"};

// The header row as high as one line of the grid's font and a little more.
void FitHeaderHeight(CGridCtrl& grid) {
    HDC dc = ::GetDC(grid.m_hWnd);
    if (!dc) {
        grid.SetRowHeight(0, grid.GetRowHeight(0) * 2 / 3);
        return;
    }
    SIZE letter{};
    {
        platform::ScopedSelect font(dc, grid.GetFontHandle());
        ::GetTextExtentPoint32(dc, "A", 1, &letter);
    }
    ::ReleaseDC(grid.m_hWnd, dc);
    grid.SetRowHeight(0, letter.cy + kHeaderPadding);
}

int FirstRowWithoutName(CGridCtrl& grid) {
    int row = grid.GetFixedRowCount();
    while (row < grid.GetRowCount() && !grid.GetItemText(row, kParamName).IsEmpty())
        ++row;
    return row;
}

void ClearDataCells(CGridCtrl& grid) {
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        for (int column = kParamName; column < kParamColumnCount; ++column)
            grid.SetItemText(row, column, "");
}

void WriteParameterRow(CGridCtrl& grid, int row, CValue* value) {
    auto* numeric = static_cast<CNumericValue*>(value);
    grid.SetItemText(row, kParamName, value->name);
    grid.SetItemText(row, kParamMinimum, ParameterText(numeric->GetMinimum()));
    grid.SetItemText(row, kParamMaximum, ParameterText(numeric->GetMaximum()));
    grid.SetItemText(row, kParamCurrent, ParameterText(numeric->GetValue()));
    grid.SetItemText(row, kParamStep, ParameterText(numeric->GetStep()));
}

double CellNumber(CGridCtrl& grid, int row, int column) {
    CString text = grid.GetItemText(row, column);
    text.Trim();
    return ParameterNumber(text);
}

} // namespace

double ParameterNumber(LPCSTR text) {
    const double value = text ? std::strtod(text, nullptr) : 0;
    return std::isfinite(value) ? value : 0;
}

CString ParameterText(double value) {
    return TrimmedFixedText(value);
}

BOOL SetupParameterTable(CGridCtrl& grid, int rows) {
    if (!grid.SetRowCount(rows + 1) || !grid.SetColumnCount(kParamColumnCount))
        return FALSE;
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetDefaultBkColour(GetControlColorTable().entries[1].crBack);
    for (int column = 0; column < kParamColumnCount; ++column) {
        grid.SetItemText(0, column, kParamHeaders[column]);
        grid.SetItemFormat(0, column, kHeaderFormat);
    }
    for (int row = 1; row <= rows; ++row) {
        CString number;
        number.Format("%d", row);
        grid.SetItemText(row, kParamNumberColumn, number);
        grid.SetItemFormat(row, kParamNumberColumn, kNumberFormat);
        for (int column = kParamName; column < kParamColumnCount; ++column) {
            grid.SetItemText(row, column, "");
            grid.SetItemFormat(row, column, kDataFormat);
        }
    }
    grid.AutoSize();
    FitHeaderHeight(grid);
    return TRUE;
}

void FillParameters(CGridCtrl& grid, CExpression* formula, BOOL append) {
    if (!formula) {
        if (!append)
            ClearDataCells(grid);
        grid.Refresh();
        return;
    }
    int row = grid.GetFixedRowCount();
    if (append)
        row = FirstRowWithoutName(grid);
    else
        ClearDataCells(grid);
    CMapVariabile* params = formula->GetParamMap();
    for (INT_PTR i = 0; params && i < params->GetOrderCount() && row < grid.GetRowCount(); ++i) {
        CValue* value = params->GetOrderAt(i);
        if (value && (value->flags & ValueIsNumeric))
            WriteParameterRow(grid, row++, value);
    }
    grid.Refresh();
}

CNumericValue* ReadParameterRow(CGridCtrl& grid, int row, CString& name) {
    name = grid.GetItemText(row, kParamName);
    if (name.IsEmpty())
        return nullptr;
    auto* value = new CNumericValue;
    value->SetCurrent(CellNumber(grid, row, kParamCurrent));
    value->SetMinimum(CellNumber(grid, row, kParamMinimum));
    value->SetMaximum(CellNumber(grid, row, kParamMaximum));
    value->SetStep(CellNumber(grid, row, kParamStep));
    return value;
}

void ReadParametersInto(CGridCtrl& grid, CExpression* formula) {
    if (!formula)
        return;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
        CString name;
        CNumericValue* value = ReadParameterRow(grid, row, name);
        formula->AddParam(name, value);
    }
}
