// The grid paints itself, off screen and copied once: a section at a time, fixed cells, then data
// cells, then grid lines. Colours and fonts are read from the settings object at every paint, so a
// colour-template change shows at the next repaint. Value texts carry their sign as the first
// character, which picks the rise, fall or unchanged colour.
#include "common/controls/customs_mem_dc.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/zov_table_col_property.h"
#include "lmr/settings/drawing_objects.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/start_values.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Colours of the settings object, by id.
constexpr short kBackground = 4;
constexpr short kRise = 9;
constexpr short kFall = 10;
constexpr short kUnchanged = 11;
constexpr short kHorzLine = 78;
constexpr short kVertLine = 79;
constexpr short kHighlightBack = 89;
constexpr short kHighlightText = 90;
constexpr short kDescendingHeader = 95;
constexpr short kAscendingHeader = 96;
constexpr short kHeaderText = 125;
constexpr short kFixedText = 126;
constexpr short kDynamicText = 127;
constexpr short kAlternateBack = 152;
constexpr short kHotRowBack = 184;
// The fixed cells of the row under the mouse take the default of the hot-row colour of each scheme.
constexpr COLORREF kDarkHotFixedBack = RGB(30, 30, 30);
constexpr COLORREF kLightHotFixedBack = RGB(239, 242, 254);

// Bits of a column's mask word that painting reads.
constexpr UINT kMaskStripSign = 0x100;
constexpr UINT kMaskSignArrow = 0x200;
constexpr UINT kMaskNumber = 0x400;
constexpr UINT kMaskStripPlus = 0x800;
constexpr UINT kMaskOwnColour = 0x1000;
constexpr UINT kMaskTwoLevelHeader = 0x10000000;
// A custom header row is its text's height and this much more.
constexpr int kCustomHeaderExtra = 5;
// The option of the settings that lets a pushed change flash its price cell.
constexpr DWORD kPriceFlashOption = 0x4000000;
// Columns whose pushed changes flash: 现价, 涨跌 and 涨幅%.
constexpr WORD kFlashColumns[] = {10049, 10050, 10057};
// Where a two-level header's line lies below its upper caption.
constexpr int kTwoLevelLineGap = 3;
constexpr int kSignArrowSize = 10;
// Graph columns: a horizontal bar, a vertical column, a bar under the value.
constexpr UINT kMaskBar = 0x2000000;
constexpr UINT kMaskColumn = 0x4000000;
constexpr UINT kMaskBarWithText = 0x8000000;
constexpr UINT kMaskGraph = kMaskBar | kMaskColumn | kMaskBarWithText;
// Graphs keep this far from the cell's top and bottom (and a bar from its start).
constexpr int kGraphInset = 3;
// Centred and left-aligned bars fill this share of the cell at most.
constexpr double kBarShare = 0.8;
constexpr short kGraphTextFont = 2018;

// Where the last column of a section stops short of the section's edge.
constexpr int kSectionGap = 5;
constexpr char kSubOpen[] = "<sub>";
constexpr char kSubClose[] = "</sub>";

COLORREF colourOf(short id) {
    const ColorProperty* entry = &SettingsColourEntry(id);
    return entry != nullptr ? entry->colour : RGB(0, 0, 0);
}

COLORREF inverse(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

bool isPrinting(CDC* dc) {
    return dc->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
}

void fill(CDC* dc, const RECT& rect, COLORREF colour) {
    dc->FillSolidRect(&rect, colour);
}

// The text as shown: without the markup, and never empty (an empty cell still draws its fill).
CString displayText(CString text) {
    text.Replace(kSubOpen, "");
    text.Replace(kSubClose, "");
    return text.IsEmpty() ? CString(" ") : text;
}

// A cell's parts as the grid draws them, those of mask; item reads mask, which outlives it.
void fetchDrawItem(CUOGridCtrl& grid, GridItem& item, UINT& mask, int row, int col,
                   GridColumnDescriptor* column) {
    item.mask = &mask;
    item.row = row;
    item.col = col;
    grid.GetDrawItem(&item, column, grid.GetItemFormat(row, col));
}

COLORREF signColour(const CString& text) {
    if (text.IsEmpty())
        return colourOf(kUnchanged);
    if (text[0] == '+')
        return colourOf(kRise);
    if (text[0] == '-')
        return colourOf(kFall);
    return colourOf(kUnchanged);
}

bool startsWithSign(const CString& text) {
    return !text.IsEmpty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ');
}

// Leading sign characters that the column's mask asks to leave out.
CString stripSigns(CString text, UINT mask, bool arrowNeedsTwoChars) {
    const bool stripAny = ((mask & kMaskNumber) && !(mask & kMaskStripPlus)) || (mask & kMaskStripSign) ||
                          ((mask & kMaskSignArrow) && (!arrowNeedsTwoChars || text.GetLength() < 2));
    if (stripAny && startsWithSign(text))
        text = text.Mid(1);
    else if ((mask & kMaskStripPlus) && !text.IsEmpty() && text[0] == '+')
        text = text.Mid(1);
    return text;
}

// The colour a column paints its data cells in (mask 0x1000, or a colour its dictionary record
// fixes): the record's colour, else the header's own, else the header text colour.
COLORREF columnColour(const GridColumnDescriptor& column) {
    const CZovTableColProperty* property = GetColProperty(column.GetColumnId());
    if (property != nullptr && property->colorId >= 0)
        return *GetColorValueRef(property->colorId);
    return column.GetForeground() != kNoItemColour ? column.GetForeground() : colourOf(kHeaderText);
}

bool fixesColumnColour(const GridColumnDescriptor& column) {
    const CZovTableColProperty* property = GetColProperty(column.GetColumnId());
    return (column.GetMask() & kMaskOwnColour) || (property != nullptr && property->colorId >= 0);
}

bool flashesChanges(const GridColumnDescriptor& column) {
    for (WORD id : kFlashColumns)
        if (column.GetColumnId() == id)
            return GetPublicData()->TestOptionBits(kPriceFlashOption, 0) != 0;
    return false;
}

// Whether a cell of the column drawn with the flash record shows a flash box, which only the next
// paint takes away.
bool showsFlashBox(const GridColumnDescriptor* column, const GridItem* flash) {
    return flash != nullptr && column != nullptr && flashesChanges(*column);
}

// Where a text of the format starts in the rectangle.
int textStartIn(CDC* dc, const CString& text, const RECT& rect, UINT format) {
    SIZE extent{0, 0};
    GetTextExtentPoint32(*dc, text, text.GetLength(), &extent);
    if (format & DT_RIGHT)
        return std::max<int>(rect.left, rect.right - extent.cx);
    if (format & DT_CENTER)
        return std::max<int>(rect.left, (rect.left + rect.right - extent.cx) / 2);
    return rect.left;
}

// The sign arrow left of where a value's text starts, vertically centred: down for a fall.
void drawSignArrow(CDC* dc, int textStart, const RECT& cell, COLORREF colour, bool downward) {
    const int top = (cell.top + cell.bottom) / 2 - kSignArrowSize / 2;
    GetPublicData()->DrawArrowMark(dc, RECT{textStart - kSignArrowSize, top, textStart, top + kSignArrowSize},
                                   colour, MAKELONG(downward ? 0 : 1, 0));
}

// Where painting a cell may reach: the cell, its right and bottom lines, and what it draws past its
// edges (the sign arrow before a text that fills the cell, the frame of a marked cell, the points of
// an arrow mark).
RECT CellPaintReach(const RECT& cell) {
    constexpr int kReachLeft = kSignArrowSize + 6;
    constexpr int kReachAround = 4;
    return RECT{cell.left - kReachLeft, cell.top - kReachAround, cell.right + 1 + kReachAround,
                cell.bottom + 1 + kReachAround};
}

// Rectangles joined where two of the same height side by side, or of the same width one above the
// other, overlap or touch: the same area in fewer pieces, so that invalidating the cells of a push
// one by one does not build the update region a rectangle at a time.
std::vector<RECT> JoinedAreas(std::vector<RECT> areas) {
    const auto join = [&areas](auto sameBand, auto before, auto reaches, auto extend) {
        std::sort(areas.begin(), areas.end(), before);
        std::vector<RECT> joined;
        for (const RECT& area : areas) {
            if (!joined.empty() && sameBand(joined.back(), area) && reaches(joined.back(), area))
                extend(joined.back(), area);
            else
                joined.push_back(area);
        }
        areas.swap(joined);
    };
    join([](const RECT& a, const RECT& b) { return a.top == b.top && a.bottom == b.bottom; },
         [](const RECT& a, const RECT& b) {
             return std::tie(a.top, a.bottom, a.left) < std::tie(b.top, b.bottom, b.left);
         },
         [](const RECT& a, const RECT& b) { return b.left <= a.right; },
         [](RECT& a, const RECT& b) { a.right = std::max(a.right, b.right); });
    join([](const RECT& a, const RECT& b) { return a.left == b.left && a.right == b.right; },
         [](const RECT& a, const RECT& b) {
             return std::tie(a.left, a.right, a.top) < std::tie(b.left, b.right, b.top);
         },
         [](const RECT& a, const RECT& b) { return b.top <= a.bottom; },
         [](RECT& a, const RECT& b) { a.bottom = std::max(a.bottom, b.bottom); });
    return areas;
}

// The grid's line pens, of the colours the settings give now.
class LinePens {
public:
    LinePens()
        : m_horzSolid(make(kHorzLine, false)), m_horzDotted(make(kHorzLine, true)),
          m_vertSolid(make(kVertLine, false)), m_vertDotted(make(kVertLine, true)) {}
    CPen* HorzSolid() const { return m_horzSolid; }
    CPen* HorzDotted() const { return m_horzDotted; }
    CPen* VertSolid() const { return m_vertSolid; }
    CPen* VertDotted() const { return m_vertDotted; }

private:
    static CPen* make(short id, bool dotted) {
        const ColorProperty* entry = &SettingsColourEntry(id);
        const int width = entry != nullptr && entry->width > 0 ? entry->width : 1;
        const int style =
            dotted ? PS_DOT : (entry != nullptr && entry->penStyle > 0 ? entry->penStyle : PS_SOLID);
        return DrawingObjects::OfThisThread().Pen(style, width,
                                                  entry != nullptr ? entry->colour : RGB(0, 0, 128));
    }
    CPen* m_horzSolid;
    CPen* m_horzDotted;
    CPen* m_vertSolid;
    CPen* m_vertDotted;
};

void line(CDC* dc, CPen* pen, int x1, int y1, int x2, int y2) {
    platform::ScopedSelect select(*dc, pen->GetSafeHandle());
    MoveToEx(*dc, x1, y1, nullptr);
    LineTo(*dc, x2, y2);
}

} // namespace

void CUOGridCtrl::OnDraw(CDC* paintDC) {
    DrawingObjects::OfThisThread().Trim();
    RECT client;
    GetClientRect(&client);
    RECT clip;
    GetClipBox(*paintDC, &clip);
    paintTarget = paintDC;
    const struct PaintEnd {
        CDC*& target;
        ~PaintEnd() { target = nullptr; }
    } paintEnd{paintTarget};
    // Only the area being painted is drawn: the cells that meet it and the lines through it.
    CCustomsMemDC dc(paintDC, CRect(0, 0, 0, 0), colourOf(kBackground));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(colourOf(kBackground));
    RECT meets;
    if (!IntersectRect(&meets, &clip, &client) || !HasStyle(kGridRedraw))
        return;
    paintedLayout = LayoutSignature();
    if (EqualRect(&meets, &client)) {
        // Everything changed shows now.
        changedCells.clear();
        changedBeyondKept = false;
    }
    const int sectionWidth = SectionWidth();
    for (int section = 0; section < std::max<int>(1, displayParam.sectionCount); ++section)
        DrawSection(&dc, section * sectionWidth, section);
    DrawZoomButton(&dc);
}

void CUOGridCtrl::DrawSection(CDC* dc, int xOffset, int section) {
    RECT client;
    GetGridClientRect(&client);
    // The lines run on under where a horizontal scroll bar lies, so none stops short above it.
    client.bottom += GetStartSystemValues().horzScrollHeight;
    RECT painted;
    dc->GetClipBox(&painted);
    // Whether the cell paints anything inside the area being painted, not only inside its box.
    const auto shows = [&](const RECT& cell) {
        const RECT reach = CellPaintReach(cell);
        RECT meets;
        return IntersectRect(&meets, &reach, &painted) != FALSE &&
               (paintTarget == nullptr || paintTarget->RectVisible(&reach) != FALSE);
    };
    const CellRange visible = GetVisibleNonFixedCellRange();
    const bool multi = IsMultiSection();
    const int sectionRight = SectionWidth() * (section + 1);
    const int lastSection = std::max<int>(1, displayParam.sectionCount) - 1;
    const int rowOffset = section * visible.maxRow + (IsPaged() ? visible.minRow - fixedRowCount : 0);
    const bool horzLines = HasStyle(kGridHorzLines | kGridBothLines);
    const bool vertLines = HasStyle(kGridVertLines | kGridBothLines);
    LinePens pens;
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowsHeight();
    auto columnRect = [&](int col, int x, int top, int height) {
        RECT rect{x, top, x + GetColumnWidth(col) - 1, top + height - 1};
        if (multi && col == visible.maxCol) {
            const int edge = sectionRight - kSectionGap + (section == lastSection ? 4 : 0);
            rect.right = std::min<int>(rect.right, edge);
        }
        return rect;
    };

    // Header rows.
    int y = 0;
    for (int row = 0; row < fixedRowCount; ++row) {
        const int height = GetRowHeight(row);
        if (HasCustomHeader()) {
            RECT whole{xOffset, y, sectionRight, y + height - 1};
            CFont* font = GetGridFont(kGridHeaderFont);
            if (DrawCustomHeader(dc, &whole, font)) {
                platform::ScopedSelect select(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
                TEXTMETRIC metrics{};
                GetTextMetrics(*dc, &metrics);
                SetRowHeight(row, metrics.tmHeight + kCustomHeaderExtra);
            }
            y += height;
            continue;
        }
        int x = xOffset;
        for (int col = 0; col < fixedColumnCount; ++col) {
            RECT rect{x, y, x + GetColumnWidth(col) - 1, y + height - 1};
            if (shows(rect))
                DrawFixedCell(dc, row, col, &rect, TRUE, 0, nullptr, GetGridFont(kGridHeaderFont));
            x += GetColumnWidth(col);
        }
        x = xOffset + fixedWidth;
        for (int col = visible.minCol; col <= visible.maxCol && col < columnCount; ++col) {
            RECT rect = columnRect(col, x, y, height);
            const int kind =
                multi && col == visible.maxCol ? MAKELONG(2, sectionRight) : MAKELONG(0, sectionRight);
            if (shows(rect))
                DrawFixedCell(dc, row, col, &rect, TRUE, kind, nullptr, GetGridFont(kGridHeaderFont));
            x += GetColumnWidth(col);
        }
        y += height;
    }

    // Data rows of this section.
    int lastRight = xOffset + fixedWidth;
    // A column's line runs from under the header rows down through the row it is drawn with: the one
    // drawn with the last row covers the lines of the rows above and all drawn over them since, so
    // only that row draws it.
    const int lastLocal = std::min<int>(visible.maxRow, rowCount - 1 - rowOffset);
    for (int local = visible.minRow; local <= visible.maxRow; ++local) {
        const int row = local + rowOffset;
        if (row >= rowCount)
            break;
        const int height = GetRowHeight(row);
        int x = xOffset;
        for (int col = 0; col < fixedColumnCount; ++col) {
            RECT rect{x, y, x + GetColumnWidth(col) - 1, y + height - 1};
            if (shows(rect))
                DrawFixedCell(dc, row, col, &rect, TRUE, local == visible.maxRow ? 1 : 0, nullptr,
                              GetCellFont(row, col));
            x += GetColumnWidth(col);
        }
        for (int col = visible.minCol; col <= visible.maxCol && col < columnCount; ++col) {
            RECT rect = columnRect(col, x, y, height);
            const bool cut =
                multi && col == visible.maxCol && x + GetColumnWidth(col) > sectionRight - kSectionGap;
            if (vertLines && local == lastLocal)
                line(dc, pens.VertSolid(), rect.right, fixedHeight, rect.right, rect.bottom + 1);
            if (shows(rect))
                DrawCell(dc, row, col, &rect, TRUE, cut ? 5 : 0, nullptr, GetCellFont(row, col), nullptr);
            x += GetColumnWidth(col);
        }
        lastRight = x;
        if (horzLines) {
            line(dc, pens.HorzSolid(), xOffset + fixedWidth, y + height - 1, x, y + height - 1);
            line(dc, pens.HorzDotted(), x, y + height - 1, client.right + xOffset, y + height - 1);
        }
        y += height;
    }

    // Column lines below the last row.
    if (vertLines && y < client.bottom) {
        CPen* pen = client.bottom - y < 20 ? pens.VertSolid() : pens.VertDotted();
        int x = xOffset + fixedWidth;
        for (int col = visible.minCol; col <= visible.maxCol && col < columnCount; ++col) {
            x += GetColumnWidth(col);
            line(dc, pen, x - 1, y, x - 1, client.bottom);
        }
    }
    if (fixedColumnCount > 0) {
        if (!HasStyle(kGridNoLines))
            line(dc, pens.HorzSolid(), xOffset, 0, sectionRight, 0);
        if (section > 0)
            line(dc, pens.VertSolid(), xOffset - 2, fixedHeight, xOffset - 2, client.bottom + 3);
        if (!HasStyle(kGridVertLines))
            line(dc, pens.HorzSolid(), xOffset, fixedHeight - 1, std::max(lastRight, sectionRight),
                 fixedHeight - 1);
    }
}

int CUOGridCtrl::SkipCellText(CDC* /*dc*/, int row, int col, const RECT* /*rect*/, UINT /*format*/,
                              GridColumnDescriptor* column) {
    static constexpr WORD kNewsMineColumn = 10075;
    if (column == nullptr ||
        (column->GetColumnId() != kNewsMineColumn && column->GetColumnId() != kArrowColumnId))
        return 0;
    return row < fixedRowCount || GetItemText(row, col).IsEmpty() ? 1 : 0;
}

// The small picture (a currency's flag) that the cell's second text names, at the cell's left, 2
// pixels down; how far the text moves right to clear it, 0 when the settings keep no such picture.
int CUOGridCtrl::DrawFaceImage(CDC* dc, int row, int col, const RECT& rect) {
    static constexpr int kFaceHeight = 16;
    const auto& faces = GetPublicData()->m_faceImages;
    const auto found = faces.find(std::string(static_cast<LPCSTR>(GetItemText2(row, col))));
    if (found == faces.end() || found->second->image == nullptr || !found->second->image->IsValid())
        return 0;
    const FaceImage& face = *found->second;
    if (face.kind != 1 && face.kind != 2)
        return 0;
    const int width = face.kind == 1 ? 16 : 24;
    face.image->Draw(*dc, rect.left, rect.top + 2, width, kFaceHeight);
    return face.kind == 1 ? 20 : 26;
}

// The arrow column's picture at the cell's left, 3 pixels down, kept inside the cell.
void CUOGridCtrl::DrawArrowPicture(CDC* dc, const RECT& rect) {
    HBITMAP picture = GridShared::Get().ArrowBitmap();
    if (picture == nullptr)
        return;
    const int top = rect.top + 3;
    const int width = std::min<int>(GridShared::kArrowBitmapSize, rect.right - rect.left);
    const int height = std::min<int>(GridShared::kArrowBitmapSize, rect.bottom - top);
    if (width <= 0 || height <= 0)
        return;
    HDC source = CreateCompatibleDC(*dc);
    {
        platform::ScopedSelect select(source, picture);
        BitBlt(*dc, rect.left, top, width, height, source, 0, 0, SRCCOPY);
    }
    DeleteDC(source);
}

int CUOGridCtrl::DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                               GridColumnDescriptor* column, CFont* font) {
    if (dc == nullptr || !HasStyle(kGridRedraw) || (row < fixedRowCount && HasCustomHeader()))
        return 0;
    if (column == nullptr)
        column = GetColumnDescriptor(col);
    if (column == nullptr)
        return 0;
    const int kind = LOWORD(kindAndClip);
    const int clipEdge = HIWORD(kindAndClip);
    const bool header = row < fixedRowCount;
    const bool printing = isPrinting(dc);
    UINT everything = kItemText | kItemState | kItemFormat | kItemBackground | kItemForeground;
    GridItem item;
    fetchDrawItem(*this, item, everything, row, col, column);
    const CString raw = item.text;
    CString text = displayText(raw);

    COLORREF textColour;
    if (header)
        textColour = colourOf(kHeaderText);
    else if (col < fixedColumnCount)
        textColour = IsSelfSelected(raw) ? colourOf(kHeaderText) : colourOf(kFixedText);
    else
        textColour = colourOf(kDynamicText);
    const bool downward = text[0] == '-';
    if (text[0] == '!')
        text = " ";
    else if (text[0] == '+')
        textColour = colourOf(kRise);
    else if (downward)
        textColour = colourOf(kFall);
    if (kind == 3)
        textColour = colourOf(kFixedText);
    if ((column->GetMask() & kMaskOwnColour) && item.GetForeground() != kNoItemColour)
        textColour = item.GetForeground();
    const bool sortedHeader =
        header && HasStyle(kGridHeaderSort) && col == displayParam.sortColumn && displayParam.sortColumn >= 0;
    const COLORREF sortedColour = colourOf(sortAscending ? kAscendingHeader : kDescendingHeader);
    if (sortedHeader)
        textColour = inverse(sortedColour);
    if (printing)
        textColour = RGB(0, 0, 0);

    const bool ownBackground = item.GetBackground() != kNoItemColour;
    if ((item.state & kCellSelected) && !header && !printing) {
        fill(dc, *rect, colourOf(kHighlightBack));
        textColour = colourOf(kHighlightText);
    } else if ((erase || ownBackground) && !printing) {
        COLORREF back = ownBackground ? item.GetBackground() : colourOf(kBackground);
        // Alternate rows and the row under the mouse show only where no lines part the rows.
        if (HasStyle(kGridNoLines)) {
            if (kind == 3)
                back = RGB(255, 0, 0);
            else if (row != 0 && row % 2 == 0)
                back = colourOf(kAlternateBack);
            if (!header && row == GetHotRow())
                back = g_colorScheme == kDarkStyleCommand ? kDarkHotFixedBack : kLightHotFixedBack;
        }
        fill(dc, *rect, back);
    }
    // Drawn over the fills, so that a highlighted row keeps its flags too.
    const int faceShift =
        HasStyle(kGridNoLines) && ShowsFaceImages() ? DrawFaceImage(dc, row, col, *rect) : 0;

    platform::ScopedSelect selectFont(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    const bool lines = !HasStyle(kGridNoFixedLines | kGridRaisedFixed | kGridNoLines) && kind != 3;
    if (HasStyle(kGridRaisedFixed) && row != focusCell.row)
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (lines && header && (column->GetMask() & kMaskTwoLevelHeader)) {
        DrawTwoLevelHeaderLines(dc, *rect, *column);
    } else if (lines) {
        LinePens pens;
        if (HasStyle(kGridHorzLines | kGridBothLines))
            line(dc, pens.HorzSolid(), rect->left, rect->bottom, rect->right + 1, rect->bottom);
        if (HasStyle(kGridVertLines | kGridBothLines)) {
            line(dc, pens.VertSolid(), rect->left > 0 ? rect->left - 1 : rect->left, rect->top,
                 rect->left > 0 ? rect->left - 1 : rect->left, rect->bottom + 1);
            line(dc, pens.VertSolid(), rect->right, rect->top, rect->right, rect->bottom + 1);
        }
    }

    RECT textRect = *rect;
    InflateRect(&textRect, -kCellMargin, 0);
    textRect.left += faceShift;
    if (!header && column->GetColumnId() == kArrowColumnId && raw.Left(1) != "!")
        DrawArrowPicture(dc, *rect);
    if (sortedHeader && kind != 3) {
        fill(dc, *rect, sortedColour);
        SIZE extent{0, 0};
        GetTextExtentPoint32(*dc, text, text.GetLength(), &extent);
        const int width = rect->right - rect->left;
        if (extent.cx + 20 < width && width > 18) {
            const UINT align = item.GetFormat() & (DT_CENTER | DT_RIGHT);
            int arrowX;
            if (align & DT_RIGHT) {
                arrowX = rect->right - 12;
                textRect.right -= 12;
            } else {
                arrowX = (align & DT_CENTER) ? (rect->left + rect->right + extent.cx) / 2 + 2
                                             : textRect.left + extent.cx + 2;
            }
            const int arrowY = (rect->top + rect->bottom) / 2 - 5;
            GetPublicData()->DrawArrowMark(dc, RECT{arrowX, arrowY, arrowX + 10, arrowY + 10}, textColour,
                                           MAKELONG(sortAscending ? 1 : 0, 3));
        }
    }
    text = stripSigns(text, column->GetMask(), true);
    UINT format = item.GetFormat() | DT_NOPREFIX;
    dc->SetTextColor(textColour);
    if (header && DrawGroupHeader(dc, row, col, rect, format, column))
        return 1;
    if (header) {
        RECT measure = textRect;
        DrawText(*dc, text, text.GetLength(), &measure, format | DT_CALCRECT | DT_WORDBREAK);
        const int textHeight = measure.bottom - measure.top;
        if (textHeight < textRect.bottom - textRect.top && !(format & DT_SINGLELINE)) {
            textRect.top += (textRect.bottom - textRect.top - textHeight) / 2;
            format &= ~(DT_VCENTER | DT_BOTTOM);
        }
    }
    if (SkipCellText(dc, row, col, rect, format, column))
        return 1;
    if (kind == 2 && rect->right >= clipEdge)
        return 1;
    int textStart;
    if (raw.Find(kSubOpen) >= 0) {
        textStart = DrawSubText(dc, raw, &textRect, format, font);
    } else {
        // Measured apart only for the arrow that stands before a fall.
        textStart = downward ? textStartIn(dc, text, textRect, format) : textRect.left;
        DrawText(*dc, text, text.GetLength(), &textRect, format);
    }
    if (downward)
        drawSignArrow(dc, textStart, *rect, textColour, true);
    return 1;
}

// Under the upper caption of a two-level header a line parts it from the lower one, and a right line
// closes the lower part; a column whose caption spans others closes its whole height.
void CUOGridCtrl::DrawTwoLevelHeaderLines(CDC* dc, const RECT& rect, const GridColumnDescriptor& column) {
    const CZovTableColProperty* property = GetColProperty(column.GetColumnId());
    if (property == nullptr)
        return;
    RECT wrapped = rect;
    DrawText(*dc, property->caption, property->caption.GetLength(), &wrapped,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int y = rect.top + (wrapped.bottom - wrapped.top) + kTwoLevelLineGap;
    LinePens pens;
    line(dc, pens.HorzSolid(), rect.left, y, rect.right + 1, y);
    line(dc, pens.VertSolid(), rect.right, property->children.IsEmpty() ? y : rect.top, rect.right,
         rect.bottom + 1);
}

int CUOGridCtrl::DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                          GridColumnDescriptor* column, CFont* font, const GridItem* flash) {
    if (dc == nullptr || !HasStyle(kGridRedraw))
        return 0;
    if (column == nullptr)
        column = GetColumnDescriptor(col);
    if (column == nullptr)
        return 0;
    if (column->GetMask() & kMaskGraph)
        return DrawGraphCell(dc, row, col, rect, erase, kind, column, font, flash);
    return DrawTextCell(dc, row, col, rect, erase, kind, column, font, flash);
}

namespace {

// The bar of a graph cell: from the start for right-aligned cells, centred, or growing leftwards
// from the end for left-aligned ones; at least one pixel long.
RECT graphBarRect(const RECT& cell, UINT format, double ratio, bool zero) {
    const int width = cell.right - cell.left;
    RECT bar{cell.left, cell.top + kGraphInset, cell.right, cell.bottom - kGraphInset};
    if (format & DT_RIGHT) {
        const int length = zero ? 0 : static_cast<int>(width * ratio);
        bar.left = cell.left + kGraphInset;
        bar.right = bar.left + std::max(length, 1);
    } else {
        const int length = std::max(static_cast<int>(kBarShare * (width - 2 * kGraphInset) * ratio), 1);
        if (format & DT_CENTER) {
            bar.left = (cell.left + cell.right - length) / 2;
            bar.right = bar.left + length;
        } else {
            bar.right = cell.right - kGraphInset;
            bar.left = bar.right - length;
        }
    }
    return bar;
}

// The column of a graph cell: in the right, middle or left half of the cell by its alignment.
RECT graphColumnRect(const RECT& cell, UINT format, double ratio) {
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    RECT column{cell.left, cell.bottom - kGraphInset - static_cast<int>((height - 2 * kGraphInset) * ratio),
                cell.left + width / 2, cell.bottom - kGraphInset};
    if (format & DT_RIGHT) {
        column.left = cell.left + width / 2;
        column.right = cell.right;
    } else if (format & DT_CENTER) {
        column.left = cell.left + width / 4;
        column.right = cell.left + 3 * width / 4;
    }
    return column;
}

} // namespace

int CUOGridCtrl::DrawGraphCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int /*kind*/,
                               GridColumnDescriptor* column, CFont* font, const GridItem* /*flash*/) {
    const UINT graph = column->GetMask() & kMaskGraph;
    if (graph == 0)
        return 0;
    const bool printing = isPrinting(dc);
    UINT everything = kItemText | kItemState | kItemFormat | kItemForeground;
    GridItem item;
    fetchDrawItem(*this, item, everything, row, col, column);
    const CString text = displayText(item.text);
    const COLORREF colour = item.GetForeground() != kNoItemColour ? item.GetForeground() : signColour(text);
    if (((item.state & kCellInFocusRow) || col == displayParam.sortColumn) && !printing)
        fill(dc, *rect, colourOf(kHighlightBack));
    else if (erase && !printing)
        fill(dc, *rect, colourOf(kBackground));
    if ((item.state & kCellDropTarget) && !printing) {
        dc->FrameRect(rect, DrawingObjects::OfThisThread().SolidBrush(RGB(0, 0, 0)));
    }
    float maximum = 0;
    float minimum = 0;
    column->GetGraphRange(&maximum, &minimum);
    const double value = std::strtod(text, nullptr);
    const bool emptyScale = maximum <= minimum;
    const double ratio = emptyScale ? 0 : std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
    const UINT format = item.GetFormat();
    if (graph & kMaskColumn) {
        GetPublicData()->DrawShadedBar(*dc, graphColumnRect(*rect, format, ratio), 0,
                                       static_cast<float>(colour), colour);
        return 1;
    }
    GetPublicData()->DrawShadedBar(*dc, graphBarRect(*rect, format, ratio, value == 0 || emptyScale), 0,
                                   static_cast<float>(colour), colour);
    if (graph == kMaskBarWithText) {
        CFont* textFont = (format & DT_RIGHT) ? GridSettingsFont(kGraphTextFont) : nullptr;
        if (textFont == nullptr)
            textFont = font != nullptr ? font : GetCellFont(row, col);
        platform::ScopedSelect select(*dc, textFont != nullptr ? textFont->GetSafeHandle() : nullptr);
        dc->SetTextColor(colour);
        dc->SetBkMode(TRANSPARENT);
        RECT textRect = *rect;
        DrawText(*dc, text, text.GetLength(), &textRect, format | DT_NOPREFIX);
    }
    return 1;
}

int CUOGridCtrl::DrawTextCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                              GridColumnDescriptor* column, CFont* font, const GridItem* flash) {
    const bool printing = isPrinting(dc);
    const UINT mask = column != nullptr ? column->GetMask() : 256;
    UINT everything = kItemText | kItemState | kItemFormat | kItemBackground | kItemForeground;
    GridItem item;
    fetchDrawItem(*this, item, everything, row, col, column);
    const CString raw = item.text;
    CString text = displayText(raw);
    COLORREF textColour = signColour(text);
    if (item.GetForeground() != kNoItemColour)
        textColour = item.GetForeground();
    else if (column != nullptr && fixesColumnColour(*column))
        textColour = columnColour(*column);
    if (printing && textColour == RGB(255, 255, 255))
        textColour = RGB(0, 0, 0);

    if ((item.state & kCellInFocusRow) && !printing) {
        fill(dc, *rect, colourOf(kBackground));
        RECT band = *rect;
        if (HasStyle(kGridVertLines | kGridBothLines)) {
            band.right -= 1;
        } else {
            band.top += 1;
            band.bottom -= 1;
            band.left -= 1;
        }
        fill(dc, band, colourOf(kHighlightBack));
    } else if (erase && !printing) {
        // Alternate rows and the row under the mouse show only where no lines part the rows.
        short back = kBackground;
        if (HasStyle(kGridNoLines)) {
            if (row != 0 && row % 2 == 0)
                back = kAlternateBack;
            if (row >= fixedRowCount && row == GetHotRow())
                back = kHotRowBack;
        }
        fill(dc, *rect, colourOf(back));
    }
    if ((item.state & kCellDropTarget) && !printing) {
        dc->FrameRect(rect, DrawingObjects::OfThisThread().SolidBrush(RGB(0, 0, 0)));
    }

    platform::ScopedSelect selectFont(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    RECT textRect = *rect;
    InflateRect(&textRect, -kCellMargin, 0);
    const bool realValue = text != GetZeroValueText() && text != " ";
    const UINT format = item.GetFormat() | DT_NOPREFIX;
    if ((mask & kMaskSignArrow) && realValue && (format & (DT_CENTER | DT_RIGHT)) == 0)
        textRect.left += 10;
    const bool downward = !text.IsEmpty() && text[0] == '-';
    text = stripSigns(text, mask, false);
    if (kind == 5)
        return 1;
    // A pushed change of a price shows on a box of its direction until the next paint.
    if (showsFlashBox(column, flash) && !printing) {
        if (flash->GetBackground() != kNoItemColour)
            fill(dc, *rect, flash->GetBackground());
        if (flash->GetForeground() != kNoItemColour) {
            dc->FrameRect(rect, DrawingObjects::OfThisThread().SolidBrush(flash->GetForeground()));
        }
    }
    dc->SetTextColor(textColour);
    int textStart;
    if ((mask & kMaskNumber) && text != GetZeroValueText()) {
        // The decimals in the settings' link font of the cell's font, made once per font.
        LOGFONT link{};
        CFont* fraction =
            font != nullptr && CPublicData::LinkFontOf(static_cast<HFONT>(font->GetSafeHandle()), &link)
                ? DrawingObjects::OfThisThread().Font(link)
                : nullptr;
        textStart = GetPublicData()->DrawTextInRect(
            *dc, text, text.GetLength(), &textRect, format,
            fraction != nullptr ? static_cast<HFONT>(fraction->GetSafeHandle()) : nullptr, FALSE);
    } else if (raw.Find(kSubOpen) >= 0) {
        textStart = DrawSubText(dc, raw, &textRect, format, font);
    } else {
        textStart =
            GetPublicData()->DrawTextInRect(*dc, text, text.GetLength(), &textRect, format, nullptr, FALSE);
    }
    if ((item.state & kCellMarked) && !printing) {
        RECT frame{textStart - 4, rect->top, rect->right + 2, rect->bottom};
        dc->FrameRect(&frame, DrawingObjects::OfThisThread().SolidBrush(RGB(255, 255, 255)));
    }
    if ((mask & kMaskSignArrow) && realValue)
        drawSignArrow(dc, textStart, *rect, textColour, downward);
    return 1;
}

int CUOGridCtrl::DrawSubText(CDC* dc, const CString& text, RECT* rect, UINT format, CFont* font) {
    const CString plain = displayText(text);
    SIZE whole{0, 0};
    GetTextExtentPoint32(*dc, plain, plain.GetLength(), &whole);
    int x = rect->left;
    int top = rect->top;
    if (format & DT_RIGHT)
        x = std::max<int>(rect->left, rect->right - whole.cx);
    else if (format & DT_CENTER)
        x = std::max<int>(rect->left, (rect->left + rect->right - whole.cx) / 2);
    if (format & DT_BOTTOM)
        top = std::max<int>(rect->top, rect->bottom - whole.cy);
    else if (format & DT_VCENTER)
        top = std::max<int>(rect->top, (rect->top + rect->bottom - whole.cy) / 2);
    const int start = x;
    const UINT plainFormat =
        (format & ~(DT_RIGHT | DT_CENTER | DT_BOTTOM | DT_VCENTER)) | DT_NOPREFIX | DT_SINGLELINE;
    LOGFONT logFont{};
    if (font != nullptr)
        font->GetLogFont(&logFont);
    else
        GetObject(GetCurrentObject(*dc, OBJ_FONT), sizeof(logFont), &logFont);
    logFont.lfHeight = logFont.lfHeight * 2 / 3;
    CFont* small = DrawingObjects::OfThisThread().Font(logFont);
    const int height = rect->bottom - rect->top;
    auto drawPart = [&](const CString& part, bool sub) {
        if (part.IsEmpty() || x > rect->right)
            return;
        platform::ScopedSelect select(*dc, sub ? small->GetSafeHandle() : nullptr);
        SIZE size{0, 0};
        GetTextExtentPoint32(*dc, part, part.GetLength(), &size);
        RECT place{x, sub ? rect->top + height / 3 : top, rect->right, rect->bottom};
        DrawText(*dc, part, part.GetLength(), &place, plainFormat);
        x += size.cx;
    };
    int from = 0;
    while (from < text.GetLength()) {
        const int open = text.Find(kSubOpen, from);
        const int close = open >= 0 ? text.Find(kSubClose, open) : -1;
        if (open < 0 || close < 0) {
            CString rest = text.Mid(from);
            rest.Replace(kSubOpen, "");
            drawPart(rest, false);
            break;
        }
        drawPart(text.Mid(from, open - from), false);
        const int subStart = open + static_cast<int>(sizeof(kSubOpen)) - 1;
        drawPart(text.Mid(subStart, close - subStart), true);
        from = close + static_cast<int>(sizeof(kSubClose)) - 1;
    }
    return start;
}

int CUOGridCtrl::RedrawCell(int row, int col, CDC* dc, const GridItem* flash) {
    RECT rect;
    if (!HasStyle(kGridRedraw) || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return 0;
    if (IsMultiSection() || GetSafeHwnd() == nullptr || displayParam.hosted) {
        ++rect.right;
        ++rect.bottom;
        InvalidateGridRect(&rect, FALSE);
        return 1;
    }
    std::unique_ptr<CClientDC> own;
    if (dc == nullptr) {
        own = std::make_unique<CClientDC>(this);
        dc = own.get();
    }
    dc->SetBkMode(TRANSPARENT);
    int drawn;
    if (row < fixedRowCount || col < fixedColumnCount) {
        if (HasCustomHeader()) {
            InvalidateGridRect(&rect, FALSE);
            return 0;
        }
        drawn = DrawFixedCell(dc, row, col, &rect, TRUE, 0, nullptr, GetCellFont(row, col));
    } else {
        drawn = DrawCell(dc, row, col, &rect, TRUE, 0, nullptr, GetCellFont(row, col), flash);
    }
    if (!HasStyle(kGridNoLines)) {
        LinePens pens;
        if (HasStyle(kGridHorzLines | kGridBothLines))
            line(dc, pens.HorzSolid(), rect.left, rect.bottom, rect.right + 1, rect.bottom);
        if (HasStyle(kGridVertLines | kGridBothLines))
            line(dc, pens.VertSolid(), rect.right, rect.top, rect.right, rect.bottom + 1);
    }
    return drawn;
}

void CUOGridCtrl::DrawHeldCells() {
    holdingRedraws = false;
    std::vector<HeldRedraw> cells;
    cells.swap(heldRedraws);
    if (cells.empty() || GetSafeHwnd() == nullptr)
        return;
    // The same cells in the same order as drawn one by one; only the DC, and what showing it costs,
    // is shared.
    CClientDC dc(this);
    for (HeldRedraw& cell : cells) {
        GridItem flash;
        flash.background = &cell.background;
        flash.foreground = &cell.foreground;
        RedrawChangedCell(cell.row, cell.col, &dc, cell.flash ? &flash : nullptr, cell.changed);
    }
}

void CUOGridCtrl::RedrawChangedCell(int row, int col, CDC* dc, const GridItem* flash, bool changed) {
    const bool drawn = RedrawCell(row, col, dc, flash) != 0;
    if (!changed)
        return;
    // Fixed cells are drawn at once with other lines than a paint gives the last row's, and a grid of
    // sections or one painted through its host only had the cell's rectangle invalidated.
    const bool dataCell = row >= fixedRowCount && col >= fixedColumnCount;
    const bool onTheWindow = dataCell && !IsMultiSection() && !displayParam.hosted;
    if (!(onTheWindow && drawn) || showsFlashBox(GetColumnDescriptor(col), flash))
        NoteChangedCell(row, col);
}

void CUOGridCtrl::NoteChangedCell(int row, int col) {
    if (GetSafeHwnd() == nullptr || changedBeyondKept)
        return;
    if (changedCells.size() == kChangedCellsKept) {
        changedBeyondKept = true;
        changedCells.clear();
        return;
    }
    changedCells.emplace_back(row, col);
}

size_t CUOGridCtrl::LayoutSignature() {
    RECT client;
    GetClientRect(&client);
    const CellRange visible = GetVisibleNonFixedCellRange();
    size_t signature = 14695981039346656037ull;
    const auto add = [&](long long value) {
        signature = (signature ^ static_cast<size_t>(value)) * 1099511628211ull;
    };
    for (long long value : {static_cast<long long>(client.right), static_cast<long long>(client.bottom),
                            static_cast<long long>(rowCount), static_cast<long long>(columnCount),
                            static_cast<long long>(fixedRowCount), static_cast<long long>(fixedColumnCount),
                            static_cast<long long>(visible.minRow), static_cast<long long>(visible.maxRow),
                            static_cast<long long>(visible.minCol), static_cast<long long>(visible.maxCol),
                            static_cast<long long>(style), static_cast<long long>(displayParam.paged),
                            static_cast<long long>(displayParam.sectionCount),
                            static_cast<long long>(currentPage), static_cast<long long>(pageCount)})
        add(value);
    for (int col = 0; col <= visible.maxCol && col < columnCount; ++col)
        add(GetColumnWidth(col));
    for (int row = 0; row < fixedRowCount; ++row)
        add(GetRowHeight(row));
    const int rowOffset = IsPaged() ? visible.minRow - fixedRowCount : 0;
    for (int local = visible.minRow; local <= visible.maxRow && local + rowOffset < rowCount; ++local)
        add(GetRowHeight(local + rowOffset));
    return signature;
}

BOOL CUOGridCtrl::PaintedCellRect(int row, int col, RECT* rect) {
    if (!IsValid(row, col))
        return FALSE;
    const CellRange visible = GetVisibleNonFixedCellRange();
    int x = 0;
    if (col < fixedColumnCount) {
        for (int before = 0; before < col; ++before)
            x += GetColumnWidth(before);
    } else {
        if (col < visible.minCol || col > visible.maxCol)
            return FALSE;
        x = GetFixedColumnWidth();
        for (int before = visible.minCol; before < col; ++before)
            x += GetColumnWidth(before);
    }
    int y = 0;
    if (row < fixedRowCount) {
        for (int before = 0; before < row; ++before)
            y += GetRowHeight(before);
        if (HasCustomHeader()) {
            // The custom header paints its whole row.
            RECT client;
            GetClientRect(&client);
            *rect = RECT{0, y, client.right, y + GetRowHeight(row) - 1};
            return TRUE;
        }
    } else {
        const int rowOffset = IsPaged() ? visible.minRow - fixedRowCount : 0;
        const int local = row - rowOffset;
        if (local < visible.minRow || local > visible.maxRow)
            return FALSE;
        y = GetFixedRowsHeight();
        for (int before = visible.minRow; before < local; ++before)
            y += GetRowHeight(before + rowOffset);
    }
    *rect = RECT{x, y, x + GetColumnWidth(col) - 1, y + GetRowHeight(row) - 1};
    return TRUE;
}

bool CUOGridCtrl::InvalidateChangedCells() {
    std::vector<CCellID> cells;
    cells.swap(changedCells);
    const bool beyondKept = std::exchange(changedBeyondKept, false);
    if (GetSafeHwnd() == nullptr)
        return false;
    if (beyondKept || IsMultiSection() || displayParam.hosted || LayoutSignature() != paintedLayout) {
        Invalidate(FALSE);
        return true;
    }
    std::vector<RECT> reaches;
    for (const CCellID& cell : cells) {
        RECT rect;
        if (PaintedCellRect(cell.row, cell.col, &rect))
            reaches.push_back(CellPaintReach(rect));
    }
    const bool any = !reaches.empty();
    for (const RECT& area : JoinedAreas(std::move(reaches)))
        InvalidateRect(&area, FALSE);
    return any;
}

int DrawQuoteValue(CDC* dc, const CString& text, WORD columnId, const RECT& rect, UINT format) {
    const CZovTableColProperty* property = dc != nullptr ? GetColProperty(columnId) : nullptr;
    if (property == nullptr)
        return 0;
    CString shown = text.IsEmpty() ? GetZeroValueText() : text;
    const COLORREF colour = property->colorId >= 0 ? *GetColorValueRef(property->colorId) : signColour(shown);
    if (startsWithSign(shown))
        shown = shown.Mid(1);
    RECT area = rect;
    const COLORREF oldColour = dc->SetTextColor(colour);
    DrawText(*dc, shown, shown.GetLength(), &area, format | DT_SINGLELINE | DT_VCENTER);
    dc->SetTextColor(oldColour);
    return rect.right;
}
