// Row heights, column widths and the grid's fonts. Widths are kept in characters in the column
// descriptors as well, so a column keeps its width in characters when the fonts change.
#include "common/config/marvane_app.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <cmath>

namespace {

// Columns without a known width in characters are this wide.
constexpr int kDefaultColumnChars = 7;
constexpr WORD kCodeColumnId = 10058;

// The settings' fonts of the grid.
constexpr short kHeaderFontId = 2005;
constexpr short kFixedFontId = 2006;
constexpr short kDynamicFontId = 2007;
constexpr short kCodeFontId = 2019;
constexpr short kLargeFontId = 2024;

// Serves as both the section and the key of the stored option, so changing the text would lose the
// users' saved choice.
constexpr char kLargeFontSection[] = "报价表大字体";

SIZE textExtent(CDC* dc, const CString& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32(*dc, text, text.GetLength(), &size);
    return size;
}

// A DC for measuring: the caller's, or one over the grid's window.
class MeasuringDC {
public:
    // The caller's DC is used as it is and stays the caller's; one opened here is released with
    // this object. With neither a DC nor a window Get returns null, which has to be checked before
    // measuring.
    MeasuringDC(CWnd* grid, CDC* given) : m_given(given) {
        if (m_given == nullptr && grid->GetSafeHwnd() != nullptr)
            m_own = std::make_unique<CClientDC>(grid);
    }
    CDC* Get() const { return m_given != nullptr ? m_given : m_own.get(); }

private:
    CDC* m_given;
    std::unique_ptr<CClientDC> m_own;
};

} // namespace

// The option is shared by all grids of the process. The first call only reads the stored value,
// whatever it is passed; after that a nonzero value is cached and written back, and zero just
// asks. The whole value is stored, but only the large font bit is returned.
DWORD CUOGridCtrl::LargeFontOption(DWORD value) {
    static bool read = false;
    static DWORD cached = 0;
    IMarvaneApp* app = GetMarvaneApp();
    if (!read) {
        read = true;
        if (app != nullptr)
            cached = static_cast<DWORD>(
                std::atoi(app->GetProfileString(kLargeFontSection, kLargeFontSection, "0")));
    } else if (value != 0) {
        cached = value;
        if (app != nullptr) {
            CString text;
            text.Format("%u", value);
            app->WriteProfileString(kLargeFontSection, kLargeFontSection, text);
        }
    }
    return cached & kGridLargeFont;
}

// A custom font wins over the large font, and the large font over the kinds. GetCellFont keeps the
// same precedence, so measuring and cell fonts agree; a change to one belongs in the other too.
CFont* CUOGridCtrl::GetGridFont(int kind) {
    if (CFont* custom = GetCustomFont())
        return custom;
    if (IsLargeFont())
        return GridSettingsFont(kLargeFontId);
    if (kind == kGridHeaderFont)
        return GridSettingsFont(kHeaderFontId);
    return GridSettingsFont(kind == kGridFixedFont ? kFixedFontId : kDynamicFontId);
}

CFont* CUOGridCtrl::GetCellFont(int row, int col) {
    if (CFont* custom = GetCustomFont())
        return custom;
    if (IsLargeFont())
        return GridSettingsFont(kLargeFontId);
    // The row is tested before the column, so the corner cells, fixed both ways, take the header
    // font. The code column has its own font only while it is among the fixed columns.
    if (row < fixedRowCount)
        return GridSettingsFont(kHeaderFontId);
    if (col >= fixedColumnCount)
        return GridSettingsFont(kDynamicFontId);
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    return GridSettingsFont(column != nullptr && column->GetColumnId() == kCodeColumnId ? kCodeFontId
                                                                                        : kFixedFontId);
}

// Measures whatever font is selected in the DC, so the caller selects it first. The font's average
// width is replaced by the width of "0", which makes a width in characters mean a number of
// digits.
BOOL CUOGridCtrl::GetCharMetrics(CDC* dc, TEXTMETRIC* metrics) {
    *metrics = TEXTMETRIC{};
    if (dc == nullptr)
        return FALSE;
    GetTextMetrics(*dc, metrics);
    metrics->tmAveCharWidth = textExtent(dc, "0").cx;
    return TRUE;
}

int CUOGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < rowHeights.GetSize() ? static_cast<int>(rowHeights[row]) : 0;
}

BOOL CUOGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount || height <= 0)
        return FALSE;
    rowHeights[row] = static_cast<UINT>(height);
    return TRUE;
}

// The range runs from the first row up to, but not including, the last; -1 stands for either end
// of the grid. An empty range or one past the last row is refused.
BOOL CUOGridCtrl::SetRowHeights(int height, int from, int to) {
    if (from == -1)
        from = 0;
    if (to == -1)
        to = rowCount;
    if (from >= to || to > rowCount)
        return FALSE;
    for (int row = from; row < to; ++row)
        rowHeights[row] = static_cast<UINT>(height);
    return TRUE;
}

// Outside the grid the answer is -1, not the 0 that GetRowHeight gives, because 0 is a width a
// column can really have.
int CUOGridCtrl::GetColumnWidth(int col) const {
    return col >= 0 && col < columnWidths.GetSize() ? static_cast<int>(columnWidths[col]) : -1;
}

BOOL CUOGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= columnCount || width < 0)
        return FALSE;
    // The pixel width is kept exactly as given, while the descriptor receives it in whole
    // characters. The next RecalcColumnWidths works from the characters, so 79 pixels at 8 a
    // character come back as 80.
    columnWidths[col] = static_cast<UINT>(width);
    SetColumnChars(col, width);
    return TRUE;
}

SIZE CUOGridCtrl::TextExtentInCellFont(int row, int col, CDC* dc, const CString& text) {
    MeasuringDC measuring(this, dc);
    if (measuring.Get() == nullptr)
        return SIZE{0, 0};
    CFont* font = GetCellFont(row, col);
    platform::ScopedSelect select(*measuring.Get(), font != nullptr ? font->GetSafeHandle() : nullptr);
    return textExtent(measuring.Get(), text);
}

SIZE CUOGridCtrl::GetCellExtent(int row, int col, CDC* dc) {
    SIZE size = TextExtentInCellFont(row, col, dc, GetItemText(row, col));
    // Twice the side margin that GetTextExtent adds, so a column sized by AutoSizeColumn is wider
    // than its longest text needs.
    size.cx += 4 * kCellMargin;
    size.cy += 2 * kCellMargin;
    return size;
}

SIZE CUOGridCtrl::GetCharsExtent(int row, int col, CDC* dc, int chars) {
    SIZE size = TextExtentInCellFont(row, col, dc, "A");
    size.cx = chars * size.cx + 4 * kCellMargin;
    size.cy += 2 * kCellMargin;
    return size;
}

SIZE CUOGridCtrl::GetTextExtent(int row, int col, const CString& text, CDC* dc) {
    if (text.IsEmpty())
        return SIZE{0, 0};
    SIZE size = TextExtentInCellFont(row, col, dc, text);
    size.cx += 2 * kCellMargin;
    size.cy += 2 * kCellMargin;
    return size;
}

SIZE CUOGridCtrl::GetTextSize(const CString& text, BOOL bold) {
    MeasuringDC measuring(this, nullptr);
    if (measuring.Get() == nullptr)
        return SIZE{0, 0};
    LOGFONT logFont{};
    GridShared::Get().DefaultFont()->GetLogFont(&logFont);
    if (bold)
        logFont.lfWeight = 600;
    // Declared before the select so that it is destroyed after it: a GDI font must not be deleted
    // while a DC still has it selected.
    CFont font;
    font.CreateFontIndirect(&logFont);
    platform::ScopedSelect select(*measuring.Get(), font.GetSafeHandle());
    SIZE size = textExtent(measuring.Get(), text);
    size.cx += 2 * kCellMargin;
    size.cy += 2 * kCellMargin;
    return size;
}

// Measures the column captions in the header font, not the texts of the cells. It returns 0 for a
// row outside the grid, without a DC, or when no column could be measured; callers take 0 as a
// sign to leave the height alone.
int CUOGridCtrl::GetRowHeightForText(int row, CDC* dc) {
    MeasuringDC measuring(this, dc);
    if (row < 0 || row >= rowCount || measuring.Get() == nullptr)
        return 0;
    CFont* font = GetGridFont(kGridHeaderFont);
    platform::ScopedSelect select(*measuring.Get(), font != nullptr ? font->GetSafeHandle() : nullptr);
    int tallest = 0;
    for (int col = 0; col < columnCount; ++col) {
        const GridColumnDescriptor* column = GetColumnDescriptor(col);
        RECT cell;
        if (column == nullptr || !GetCellRect(row, col, &cell))
            continue;
        // The box is one pixel wider than the caption, so DT_WORDBREAK does not wrap it by itself.
        // DT_CALCRECT draws nothing and only sets the height. A caption 16 high needs 16 + 4 = 20,
        // a two-line one 2 * 16 + 4 + 4 = 40.
        RECT box{0, 0, textExtent(measuring.Get(), column->text).cx + 1, 0};
        DrawText(*measuring.Get(), column->text, column->text.GetLength(), &box, DT_CALCRECT | DT_WORDBREAK);
        int height = box.bottom - box.top;
        if (column->GetMask() & kColumnTwoLineCaption)
            height = 2 * height + 4;
        tallest = std::max(tallest, height);
    }
    return tallest > 0 ? tallest + 4 : 0;
}

void CUOGridCtrl::AutoSizeColumn(int col, BOOL resetScroll) {
    if (col < 0 || col >= columnCount)
        return;
    int widest = 0;
    for (int row = 0; row < rowCount; ++row)
        widest = std::max(widest, static_cast<int>(GetCellExtent(row, col, nullptr).cx));
    // The descriptor's width in characters is not updated, so this fit lasts only until
    // RecalcColumnWidths runs.
    columnWidths[col] = static_cast<UINT>(widest);
    if (resetScroll)
        ResetScrollBars();
}

void CUOGridCtrl::AutoSizeRow(int row, BOOL resetScroll) {
    if (row < 0 || row >= rowCount)
        return;
    int tallest = 0;
    for (int col = 0; col < columnCount; ++col)
        tallest = std::max(tallest, static_cast<int>(GetCellExtent(row, col, nullptr).cy));
    rowHeights[row] = static_cast<UINT>(tallest);
    if (resetScroll)
        ResetScrollBars();
}

void CUOGridCtrl::AutoSizeColumns(BOOL resetScroll) {
    // The bars are left alone for each column and reset once at the end, when the total width is
    // known.
    for (int col = 0; col < columnCount; ++col)
        AutoSizeColumn(col, FALSE);
    if (resetScroll)
        ResetScrollBars();
}

int CUOGridCtrl::CharWidthOfFont(CDC* dc, int kind) {
    CFont* font = GetGridFont(kind);
    platform::ScopedSelect select(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    TEXTMETRIC metrics;
    GetCharMetrics(dc, &metrics);
    return metrics.tmAveCharWidth;
}

int CUOGridCtrl::ExtentOfZero(CDC* dc, int kind) {
    CFont* font = GetGridFont(kind);
    platform::ScopedSelect select(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    return textExtent(dc, "0").cx;
}

// Rebuilds the pixel widths from the widths in characters, which is what carries a column through
// a change of font. Ten characters at 8 pixels make 80; a column without a descriptor gets seven
// characters of the fixed font, wherever it stands.
void CUOGridCtrl::RecalcColumnWidths() {
    MeasuringDC measuring(this, nullptr);
    if (measuring.Get() == nullptr)
        return;
    const int fixedWidth = CharWidthOfFont(measuring.Get(), kGridFixedFont);
    const int dynamicWidth = CharWidthOfFont(measuring.Get(), kGridDynamicFont);
    for (int col = 0; col < columnCount; ++col) {
        const GridColumnDescriptor* column = GetColumnDescriptor(col);
        const int perChar = col < fixedColumnCount ? fixedWidth : dynamicWidth;
        columnWidths[col] = static_cast<UINT>(column != nullptr ? column->GetWidthChars() * perChar
                                                                : kDefaultColumnChars * fixedWidth);
    }
    if (rowCount > 0 && GetRowHeight(0) != fixedRowHeight)
        for (int row = 0; row < fixedRowCount; ++row)
            rowHeights[row] = static_cast<UINT>(fixedRowHeight);
    // Comes after the fixed rows are reset, so that row 0 ends up with the height of its captions
    // and not with fixedRowHeight.
    if (const int header = GetRowHeightForText(0, measuring.Get()))
        rowHeights[0] = static_cast<UINT>(header);
}

// Characters are rounded up after one pixel is taken off for the grid line. At 8 pixels a
// character, 81 gives (80 + 7) / 8 = 10, the same as 79, while 82 gives 11. Row 0 is also fitted
// to its captions again on the way.
void CUOGridCtrl::SetColumnChars(int col, int pixels) {
    GridColumnDescriptor* column = GetColumnDescriptor(col);
    MeasuringDC measuring(this, nullptr);
    if (column == nullptr || measuring.Get() == nullptr)
        return;
    const int perChar =
        CharWidthOfFont(measuring.Get(), col < fixedColumnCount ? kGridFixedFont : kGridDynamicFont);
    if (const int header = GetRowHeightForText(0, measuring.Get()))
        rowHeights[0] = static_cast<UINT>(header);
    // A width made from characters carries one pixel for the grid line (ColumnWidthByChars); counted
    // as a character, every width written back would grow by one each time.
    if (perChar > 0)
        column->SetWidthChars(std::max(0, pixels - 1 + perChar - 1) / perChar);
}

int CUOGridCtrl::ColumnWidthForId(WORD columnId) {
    MeasuringDC measuring(this, nullptr);
    if (measuring.Get() == nullptr)
        return defaultColumnWidth;
    const int fixedWidth = CharWidthOfFont(measuring.Get(), kGridFixedFont);
    // The wider of the two fonts is used, so the width suffices whether the column ends up fixed
    // or not.
    const int average = std::max(fixedWidth, CharWidthOfFont(measuring.Get(), kGridDynamicFont));
    const int chars = ColumnWidthChars(columnId);
    return chars > 0 ? chars * average : kDefaultColumnChars * fixedWidth;
}

void CUOGridCtrl::AutoSizeColumnByChars(WORD columnId) {
    int col = -1;
    GetColumnById(columnId, &col);
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    MeasuringDC measuring(this, nullptr);
    if (column == nullptr || measuring.Get() == nullptr)
        return;
    const int zero =
        ExtentOfZero(measuring.Get(), col < fixedColumnCount ? kGridFixedFont : kGridDynamicFont);
    columnWidths[col] = static_cast<UINT>(column->GetWidthChars() * zero);
}

void CUOGridCtrl::SetColumnWidthByText(WORD columnId, const CString& text) {
    // Starts outside the grid, so an id that sets no column is stopped by the range check below.
    int col = -1;
    GetColumnById(columnId, &col);
    MeasuringDC measuring(this, nullptr);
    if (col < 0 || col >= columnCount || measuring.Get() == nullptr)
        return;
    CFont* font = GetGridFont(kGridHeaderFont);
    platform::ScopedSelect select(*measuring.Get(), font != nullptr ? font->GetSafeHandle() : nullptr);
    // Short texts still get seven characters: a text of 3 is given 7 times the width of "A", one
    // of 12 gets 12 times.
    columnWidths[col] = static_cast<UINT>(std::max(text.GetLength(), kDefaultColumnChars) *
                                          textExtent(measuring.Get(), "A").cx);
}

int CUOGridCtrl::ColumnWidthByChars(int col) {
    MeasuringDC measuring(this, nullptr);
    if (measuring.Get() == nullptr)
        return 0;
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column == nullptr)
        return kDefaultColumnChars * ExtentOfZero(measuring.Get(), kGridFixedFont);
    const int zero =
        ExtentOfZero(measuring.Get(), col < fixedColumnCount ? kGridFixedFont : kGridDynamicFont);
    return column->GetWidthChars() * zero + 1;
}

void CUOGridCtrl::StretchColumnsToWidth() {
    if (columnCount <= 0)
        return;
    RECT client;
    GetGridClientRect(&client);
    const int difference = (client.right - client.left - 2) - GetVirtualWidth();
    // Integer division leaves a few pixels over, which the second loop hands out one by one from
    // the left. With 10 to spare over 3 columns each gets 3 and the first one more; with 10 too
    // many each loses 3 and the first one more. No width drops below zero.
    const int each = difference / columnCount;
    for (int col = 0; col < columnCount; ++col)
        columnWidths[col] = static_cast<UINT>(std::max(0, GetColumnWidth(col) + each));
    const int remainder = std::abs(difference) % columnCount;
    for (int col = 0; col < remainder; ++col)
        columnWidths[col] = static_cast<UINT>(std::max(0, GetColumnWidth(col) + (difference > 0 ? 1 : -1)));
    if (HasStyle(kGridRedraw))
        InvalidateGrid();
}

void CUOGridCtrl::ToggleLargeFont() {
    // The flag changes first because the fonts chosen below depend on it. SetRowHeights then
    // covers every row, the header included, so RecalcColumnWidths has to follow and fit row 0 to
    // its captions. Pages are laid out last, once the new row height is known.
    style ^= kGridLargeFont;
    LargeFontOption(style);
    MeasuringDC measuring(this, nullptr);
    if (measuring.Get() != nullptr) {
        CFont* font = GetGridFont(kGridDynamicFont);
        platform::ScopedSelect select(*measuring.Get(), font != nullptr ? font->GetSafeHandle() : nullptr);
        defaultRowHeight = textExtent(measuring.Get(), "A").cy + 4;
    }
    SetRowHeights(defaultRowHeight);
    RecalcColumnWidths();
    if (IsPaged() && UpdatePageRect()) {
        Paginate(totalRows, GetFocusDataRow(), 0);
        RequestPageData(0, 0);
    }
    ResetScrollBars();
}
