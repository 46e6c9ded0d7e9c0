// How a right-hand table paints itself: frame, captions and grid lines, the quote bar, and the value
// cells with colours and arrows chosen by their marker character.
#include "lmr/chart/tables/draw_r_table.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/formula/output_line.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr DWORD kArrowUp = 0x10001;
constexpr DWORD kArrowDown = 0x10000;
constexpr DWORD kArrowFlat = 0x40001;
constexpr int kQuoteArrowWidth = 15;

// Up and down differ in the low word (1 and 0). kArrowKind5 swaps just the high word for 5 and
// keeps the low one, so '+' gives 0x50001 and '-' gives 0x50000. DrawCells looks at the high word
// again to leave out the flat arrow, whose value there is 4.
DWORD ArrowKindFor(char marker, DWORD tableStyle) {
    DWORD kind = marker == '+' ? kArrowUp : marker == '-' ? kArrowDown : kArrowFlat;
    if (tableStyle & CDrawRTable::kArrowKind5)
        kind = MAKELONG(LOWORD(kind), 5);
    return kind;
}

// Formats may carry no colour entry; a line or frame without one comes out black.
COLORREF EntryColour(const ColorProperty* entry) {
    return entry != nullptr ? entry->colour : RGB(0, 0, 0);
}

// Futures and the settlement-reference markets show the previous settlement where others show the
// previous close.
bool UsesSettlementCaption(const StockUserInfo* stock) {
    // Without a stock the table keeps the ordinary previous-close captions.
    if (stock == nullptr)
        return false;
    const WORD market = stock->code.market;
    // The top hex digit of the market alone decides the first test: 0x4101 & 0xF000 is 0x4000.
    // Other markets, such as 0x5301, depend on the lookup.
    return (market & 0xF000) == 0x4000 || IsSettlementReferenceMarket(market);
}

// Lets RowCaptionText compare captions whatever padding they carry; the padded original is still
// what gets drawn.
CString WithoutSpaces(const char* text) {
    CString out(text);
    out.Remove(' ');
    return out;
}

// Uses the larger of the two pen widths for both directions. LineTo leaves out its end point,
// which is why the horizontal frame lines in DrawFrame are asked to run to r.right + 1.
void DrawLine(CDC* dc, const TableLinePen& pen, const ColorProperty* colour, int x1, int y1, int x2, int y2) {
    ScopedPen scoped(dc->m_hDC, pen.style, std::max(pen.xWidth, pen.yWidth), EntryColour(colour));
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void FrameBox(CDC* dc, const RECT& box, COLORREF colour) {
    CBrush brush(colour);
    ::FrameRect(dc->m_hDC, &box, static_cast<HBRUSH>(brush));
}

int TextWidth(CDC* dc, const CString& text) {
    return TextExtentOf(dc->m_hDC, text).cx;
}

} // namespace

// Value cells, percentage labels and quote bar texts pass through here, while column and row
// captions call ::DrawText directly. An override therefore sees the values but not the captions.
int CDrawRTable::DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format) {
    if (dc == nullptr)
        return 0;
    return ::DrawText(dc->m_hDC, text, count, rect, format);
}

// Shrinks the cell's box to the space its text takes, so that arrows and the selection frame can
// be placed against the text. It measures with the font now selected in dc, so the cell font has
// to be selected first. A 20 pixel high cell with a 12 pixel text loses 4 pixels above and below,
// then moves down by one.
void CDrawRTable::PlaceCellText(RECT* rect, int index, CDC* dc) {
    const TableLine* format = CellFormat(index);
    if (format == nullptr || dc == nullptr)
        return;
    CString text = GetCellTextAt(index);
    // The marker has to go before measuring, or a right-aligned value would be placed one
    // character too far left.
    if (!(format->style & TableLine::kKeepMarker))
        text = text.Mid(1);
    SIZE size = TextExtentOf(dc->m_hDC, text);
    const int spareHeight = (rect->bottom - rect->top - size.cy) / 2;
    rect->top += spareHeight;
    rect->bottom -= spareHeight;
    const int spareWidth = rect->right - rect->left - size.cx;
    // The align values are those of DrawText: 0 left, 1 centre, 2 right. A left-aligned box keeps
    // its full width.
    if (format->align == 2) {
        rect->left += spareWidth;
        // Moves the whole box 10 pixels left to make room for the arrow that DrawCells puts to the
        // right of the text.
        if (format->style & TableLine::kArrowRight) {
            rect->right -= 10;
            rect->left -= 10;
        }
    } else if (format->align == 1) {
        rect->left += spareWidth / 2;
        rect->right -= spareWidth / 2;
    }
    ::OffsetRect(rect, 0, 1);
}

// A blank or unknown marker falls through to the flat colour.
COLORREF MarkerColour(char marker) {
    return marker == '+'   ? ChartColor("上涨")
           : marker == '-' ? ChartColor("下跌")
           : marker == '^' ? ChartColor("经纪名色三")
           : marker == '`' ? ChartColor("经纪名色二")
           : marker == '~' ? ChartColor("经纪名色一")
                           : ChartColor("平盘");
}

// The order matters: DrawFrame fills the background, so it has to run before anything inside the
// frame. The table font serves the captions; DrawInsideFrame selects another for the values.
// Transparent mode keeps the texts from painting boxes over the bars and the flash.
void CDrawRTable::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr)
        return;
    RECT clip{};
    dc->GetClipBox(&clip);
    ScopedFont tableFont(dc->m_hDC, TableFont());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    DrawFrame(dc, clip, view);
    DrawInsideFrame(dc, clip, view);
    dc->SetBkMode(oldMode);
}

void CDrawRTable::DrawInsideFrame(CDC* dc, const RECT& clip, CUOView* view) {
    // With no items, or with a scroll position that maps to no cell, the quote bar is left out
    // along with the values.
    if (itemCount == 0 || CellIndex(scrollPos.x, scrollPos.y) < 0)
        return;
    ScopedTextColor textColour(dc->m_hDC, RGB(0, 0, 0));
    if (hasQuoteBar)
        DrawQuoteBar(dc);
    // Selected after the quote bar, which uses fonts of its own, and before DrawCells, which
    // measures the texts with it.
    ScopedFont cellFont(dc->m_hDC, FindChartFont(rightPanelLook ? "右边小图数字字体" : "详细小窗数据"));
    DrawCells(dc, clip, view);
}

// Walks the cells from the scroll position until the items, the cells or the visible boxes run
// out. For each cell it works out the box, the text, the colour and then the arrows, flash and
// lines. The marker in the first character drives much of this, so it is read before it is cut
// off.
void CDrawRTable::DrawCells(CDC* dc, const RECT& clip, CUOView* view) {
    const ColorProperty separator(ChartColor("个股报价分割线颜色"), 1, PS_SOLID);
    const TableLinePen separatorPen{PS_SOLID, 1, 1, nullptr, nullptr};
    const bool multiColumn = columnCount > 1;
    const bool flashOn = view != nullptr && view->IsUpdateMarkOn();
    bool firstDrawn = true;
    bool newestReached = false;
    const int cellTotal = static_cast<int>(cellTexts.size());
    for (int index = CellIndex(scrollPos.x, scrollPos.y); index < cellTotal; ++index) {
        const POINT cell = CellPosition(index);
        if (cell.y >= itemCount)
            break;
        RECT cellRect{};
        if (!GetCellRectAt(index, &cellRect))
            break;
        // True once a cell has no item or no cell in the row below it, which makes its row the
        // newest one shown. It stays set for the cells that follow.
        if (CellIndex(cell.x, cell.y + 1) < 0 || cell.y + 1 >= itemCount)
            newestReached = true;
        // Taken before PlaceCellText shrinks cellRect, because the bar, the flash and the
        // separator need the full cell width. For a cell from 0 to 20 it spans 2 to 16, and the
        // separator at bottom + 3 lands on 19, the cell's last pixel row.
        RECT textRect{cellRect.left, cellRect.top + 2, cellRect.right, cellRect.bottom - 4};
        PlaceCellText(&cellRect, index, dc);
        RECT meet{};
        // IntersectRect also fails for an empty box, so a right-aligned cell whose text has no
        // width is skipped here, before any of its decorations.
        if (!::IntersectRect(&meet, &cellRect, &clip) || cellRect.top > clip.bottom)
            continue;
        CString text = cellTexts[static_cast<size_t>(index)];
        const TableLine* rowFormat = RowFormat(cell.y);
        // The bar replaces the whole cell: the continue also passes over the marker colour, the
        // separator and the selection frame.
        if (percentBars && text.Find('%') >= 0 && rowFormat != nullptr &&
            (rowFormat->style & TableLine::kProportionRow)) {
            DrawPercentBar(dc, textRect, text);
            continue;
        }
        // Rows may hold just the seconds, so after scrolling the top row would show no full time.
        // The nearest earlier text with a colon in the same column stands in: with " 10:29" above
        // "   .05s", scrolling to the second row shows 10:29. If there is none, the cell keeps its
        // own text.
        if (firstDrawn && multiColumn && text.Find(':') < 0) {
            for (int earlier = cell.y - 1; earlier >= 0; --earlier) {
                const CString candidate = GetCellText(cell.x, earlier);
                if (candidate.Find(':') >= 0) {
                    text = candidate;
                    break;
                }
            }
        }
        firstDrawn = false;
        const TableLine* format = CellFormat(index);
        if (format == nullptr || !(format->style & TableLine::kHasValue))
            continue;
        const char marker = text.IsEmpty() ? ' ' : text[0];
        COLORREF colour;
        // A colour set in the format takes precedence over the marker; the marker counts only when
        // there is none.
        if (format->valueColour != nullptr) {
            colour = rightPanelLook ? format->valueColour->colour : ChartColor("详细小窗文本颜色");
        } else {
            colour = MarkerColour(marker);
        }
        // These bits override both the format's colour and the marker. The later test wins when
        // several are set, so fall beats rise and rise beats volume.
        const char* fixedColour = nullptr;
        if (format->style & TableLine::kVolumeColour)
            fixedColour = "现手;总手;总持";
        if (format->style & TableLine::kRiseColour)
            fixedColour = "上涨";
        if (format->style & TableLine::kFallColour)
            fixedColour = "下跌";
        if (fixedColour != nullptr)
            colour = ChartColor(fixedColour);
        dc->SetTextColor(colour);
        const int cellHeight = cellRect.bottom - cellRect.top;
        // The text still has its marker here, so the zero value is compared in its full form. The
        // arrow is a 10 pixel square that ends 5 pixels before the text.
        if ((format->style & TableLine::kArrowLeft) && text != GetZeroValueText()) {
            const int top = cellRect.top + (cellHeight - 10) / 2;
            const RECT arrow{cellRect.left - 15, top, cellRect.left - 5, top + 10};
            GetPublicData()->DrawArrowMark(dc, arrow, colour, ArrowKindFor(marker, m_style));
            // Set again so that the text below uses this colour whatever the arrow drawing left in
            // dc.
            dc->SetTextColor(colour);
        }
        // Cut only now, since the fixed zero text and the marker were needed above; PlaceCellText
        // has already measured the text without it.
        if (!(format->style & TableLine::kKeepMarker))
            text = text.Mid(1);
        // Marks the second column of the newest row while the view's update mark is on. It fills
        // the area, so it has to come before the text.
        if (newestReached && multiColumn && cell.x == 1 && flashOn) {
            const RECT flash{textRect.left + 1, textRect.top + 1, m_rect.right - 1, textRect.bottom};
            const char* flashColour = colour == ChartColor("下跌")   ? "个股报价闪烁跌颜色"
                                      : colour == ChartColor("上涨") ? "个股报价闪烁涨颜色"
                                                                   : "右小图闪烁平价颜色";
            dc->FillSolidRect(&flash, ChartColor(flashColour));
            FrameBox(dc, flash, colour);
        }
        // align is passed on as the DrawText flag itself.
        const UINT drawFormat = format->align | DT_SINGLELINE;
        if (multiColumn && cell.x == 0) {
            // In the first column a dot stands for a seconds text such as ".05s", which gets its
            // own font and colour; "10:29" takes the tick time colour.
            const bool seconds = text.Find('.') >= 0;
            ScopedFont secondsFont(dc->m_hDC, seconds ? FindChartFont("右小图秒数字体") : nullptr);
            ScopedTextColor timeColour(dc->m_hDC, ChartColor(seconds ? "右小图秒数颜色" : "右小图tick时间"));
            DrawCellText(dc, text, -1, &cellRect, drawFormat);
        } else {
            DrawCellText(dc, text, -1, &cellRect, drawFormat);
        }
        if ((multiColumn && cell.x == 0) || (format->style & TableLine::kSeparator))
            DrawLine(dc, separatorPen, &separator, m_rect.left, textRect.bottom + 3, m_rect.right,
                     textRect.bottom + 3);
        // Runs after the marker was cut, so a value that is empty or starts with a blank gets no
        // arrow.
        if ((format->style & TableLine::kArrowRight) && !text.IsEmpty() && text[0] != ' ') {
            const DWORD kind = ArrowKindFor(marker, m_style);
            // A high word of 4 is the flat kind, which is not drawn on this side.
            if (HIWORD(kind) != 4) {
                // Takes up the 10 pixels that PlaceCellText freed beside a right-aligned text,
                // with a gap of 2. Unlike the left arrow, its colour follows the marker even when
                // the text has a fixed colour.
                RECT arrow{cellRect.right + 2, cellRect.top + 2, cellRect.right + 12, cellRect.bottom - 1};
                ::OffsetRect(&arrow, 0, 3);
                const COLORREF arrowColour = marker == '+'   ? ChartColor("上涨")
                                             : marker == '-' ? ChartColor("下跌")
                                                             : ChartColor("平盘");
                GetPublicData()->DrawArrowMark(dc, arrow, arrowColour, kind);
            }
        }
        if (HasStyle(kCellSelection) && cell.x == selectedCell.x && cell.y == selectedCell.y) {
            // A copy, grown by one pixel each way, so the frame goes around the text and not
            // around the whole cell.
            RECT box = cellRect;
            ::InflateRect(&box, 1, 1);
            FrameBox(dc, box, RGB(255, 0, 0));
        }
    }
}

// Splits the table's width into a rise part on the right and a fall part on the left.
void CDrawRTable::DrawPercentBar(CDC* dc, const RECT& textRect, const CString& text) {
    const int width = m_rect.right - m_rect.left;
    // Steps over a leading marker, and atoi stops at the percent sign: "+50%" gives 50.
    const int percent = std::atoi(text.Mid(text.GetLength() > 0 && !isdigit(static_cast<BYTE>(text[0])) ? 1 : 0));
    int rise = static_cast<int>(width * (percent / 100.0));
    // Leaves 30 pixels for each label in a table at least 60 wide. At width 200, 3% would be 6
    // pixels and becomes 30, while 99% would be 198 and becomes 170. The labels still show the
    // true percentages.
    rise = std::max(30, std::min(rise, width - 30));
    const COLORREF up = ChartColor("上涨");
    const COLORREF down = ChartColor("下跌");
    const RECT right{m_rect.right - rise, textRect.top, m_rect.right, textRect.bottom};
    // Ends where the rise part begins, so the two leave no gap.
    const RECT left{m_rect.left, textRect.top, right.left, textRect.bottom};
    dc->FillSolidRect(&right, up);
    FrameBox(dc, right, up);
    dc->FillSolidRect(&left, down);
    FrameBox(dc, left, down);
    ScopedTextColor white(dc->m_hDC, RGB(255, 255, 255));
    CString riseText;
    riseText.Format("%d%%", percent);
    RECT riseBox{right.left, right.top, right.right - 5, right.bottom};
    DrawCellText(dc, riseText, -1, &riseBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    CString fallText;
    fallText.Format("%d%%", 100 - percent);
    RECT fallBox{left.left + 5, left.top, left.right, left.bottom};
    DrawCellText(dc, fallText, -1, &fallBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

// A table can list both "昨收" and "昨收2". In a settlement market the first turns into " 昨结算" and the
// second into " 昨收"; elsewhere the first stays and the second is blanked. The first stock alone
// decides.
CString CDrawRTable::RowCaptionText(int row) const {
    const TableLine* format = RowFormat(row);
    if (format == nullptr)
        return CString();
    const CString plain = WithoutSpaces(format->caption);
    const bool settlement = UsesSettlementCaption(stocks != nullptr && stockCount > 0 ? &stocks[0] : nullptr);
    if (plain == "昨收2")
        return settlement ? " 昨收" : " ";
    if (plain == "昨收" && settlement)
        return " 昨结算";
    return format->caption;
}

// r starts as the whole table and loses a strip for each part drawn; what remains is the area for
// the next part. Changing the order therefore moves everything after it.
void CDrawRTable::DrawFrame(CDC* dc, const RECT& clip, CUOView* view) {
    (void)clip;
    RECT r = m_rect;
    if (HasStyle(kFillBackground))
        dc->FillSolidRect(&r, ChartColor("背景"));
    // When the view reports this state the edges are not drawn and r is not narrowed for them.
    // Without a view the frame is drawn.
    const bool noFrame = view != nullptr && view->TestState(2);
    if (!noFrame && HasStyle(kFrameLeft | kFrameRight | kFrameTop | kFrameBottom)) {
        ColorProperty* vertical = framePen.vertical;
        ColorProperty* horizontal = framePen.horizontal;
        if (!rightPanelLook)
            vertical = horizontal = TableColour("详细小窗边框颜色");
        // The sides come first, so the top and bottom lines start from the narrowed r and fit
        // between them.
        if (HasStyle(kFrameLeft)) {
            DrawLine(dc, framePen, vertical, r.left, r.top, r.left, r.bottom);
            r.left += framePen.xWidth;
        }
        if (HasStyle(kFrameRight)) {
            DrawLine(dc, framePen, vertical, r.right, r.top, r.right, r.bottom);
            r.right -= framePen.xWidth;
        }
        if (HasStyle(kFrameTop)) {
            DrawLine(dc, framePen, horizontal, r.left, r.top, r.right + 1, r.top);
            r.top += framePen.yWidth;
        }
        if (HasStyle(kFrameBottom)) {
            DrawLine(dc, framePen, horizontal, r.left, r.bottom, r.right + 1, r.bottom);
            r.bottom -= framePen.yWidth;
        }
    }
    // Reserves the strip only; DrawQuoteBar paints it later from m_rect.
    if (hasQuoteBar)
        r.top += quoteBarHeight;
    // groupCount has to be at least 1. The division drops the remainder: 199 pixels in two groups
    // give 99 each and leave one unused at the right.
    const int groupWidth = (r.right - r.left) / groupCount;
    if (HasStyle(kCaptionRow)) {
        for (int g = 0; g < groupCount; ++g) {
            const int blockLeft = r.left + g * groupWidth;
            // The negative width makes PatBlt paint to the left of blockLeft, inside the previous
            // group. The first group has no separator.
            if (g > 0 && HasStyle(kGroupSeparator))
                dc->PatBlt(blockLeft, r.top, -framePen.xWidth, r.bottom - r.top, PATCOPY);
            int left = blockLeft;
            for (int c = 0; c < columnCount; ++c) {
                const TableLine* column = ColumnFormat(c);
                RECT box{left, r.top, left + column->size, r.top + headerHeight};
                ScopedTextColor captionColour(dc->m_hDC, column->captionColour != nullptr
                                                             ? column->captionColour->colour
                                                             : dc->GetTextColor());
                ::DrawText(dc->m_hDC, column->caption, -1, &box, column->align | DT_SINGLELINE | DT_VCENTER);
                // Runs down to r.bottom, so it divides the values as well as the captions. The
                // last column has none.
                if (c < columnCount - 1)
                    DrawLine(dc, column->linePen, column->linePen.vertical, box.right, box.top, box.right,
                             r.bottom);
                left = box.right;
            }
        }
        // The line under the captions takes height of its own, which has to come off r before the
        // rows are placed.
        if (HasStyle(kPatSeparators)) {
            dc->PatBlt(r.left, r.top + headerHeight, r.right - r.left, framePen.yWidth, PATCOPY);
            r.top += headerHeight + framePen.yWidth;
        } else {
            r.top += headerHeight;
        }
    }
    if (HasStyle(kFormatsByRow)) {
        for (int g = 0; g < groupCount; ++g)
            DrawRowCaptions(dc, RECT{r.left + g * groupWidth, r.top, r.left + (g + 1) * groupWidth, r.bottom}, g);
    }
}

void CDrawRTable::DrawRowCaptions(CDC* dc, const RECT& block, int group) {
    if (HasStyle(kPatSeparators))
        dc->PatBlt(block.left + rowCaptionWidth, block.top, framePen.xWidth, block.bottom - block.top, PATCOPY);
    int top = block.top;
    for (int k = 0; k < rowCount; ++k) {
        // Groups continue one another: with 12 rows per group and no scrolling, the second row of
        // the second group is item 13.
        const int n = group * rowCount + scrollPos.y + k;
        if (n >= itemCount)
            break;
        const TableLine* format = RowFormat(n);
        const CString caption = RowCaptionText(n);
        // As wide as the caption itself, so a long caption is not clipped at rowCaptionWidth.
        RECT box{block.left, top, block.left + TextWidth(dc, caption), top + format->size};
        ScopedTextColor captionColour(dc->m_hDC, format->captionColour != nullptr ? format->captionColour->colour
                                                                                  : dc->GetTextColor());
        ::DrawText(dc->m_hDC, caption, -1, &box, DT_SINGLELINE | DT_VCENTER);
        // Leaves out the line below the last row of the block and below the last item.
        if (k < rowCount - 1 && n + 1 < itemCount)
            DrawLine(dc, format->linePen, format->linePen.horizontal, block.left, box.bottom - 2, block.right + 4,
                     box.bottom - 2);
        top = box.bottom;
    }
}

// Lays out the price, then an arrow, the change and its percentage, with the two buttons below.
// Positions run on from priceBox, so the price has to be measured first.
void CDrawRTable::DrawQuoteBar(CDC* dc) {
    RECT r = m_rect;
    r.left += 5;
    CString price = quotePriceText;
    COLORREF colour = ChartColor("平盘");
    // Zero can mean no arrow because even kArrowDown, 0x10000, is not zero. An unsigned price
    // keeps the flat colour and gets no arrow.
    DWORD arrow = 0;
    if (price.IsEmpty()) {
        colour = ChartColor("右小图秒数颜色");
    } else if (price[0] == '-') {
        price = price.Mid(1);
        colour = ChartColor("下跌");
        arrow = kArrowDown;
    } else if (price[0] == '+') {
        price = price.Mid(1);
        colour = ChartColor("上涨");
        arrow = kArrowUp;
    }
    RECT priceBox = r;
    {
        ScopedFont priceFont(dc->m_hDC, FindChartFont("右小图报价字体"));
        SIZE size = TextExtentOf(dc->m_hDC, price);
        // A width relative to r.left, at least 35: a 29 pixel price gives 35, a 30 pixel one gives
        // 40.
        priceBox.right = size.cx + 5 >= 35 ? size.cx + 10 : 35;
        priceBox.right += r.left;
        priceBox.bottom = priceBox.top + size.cy;
        ScopedTextColor priceColour(dc->m_hDC, colour);
        DrawCellText(dc, price, -1, &priceBox, DT_LEFT | DT_SINGLELINE);
    }
    {
        ScopedFont changeFont(dc->m_hDC, FindChartFont("右小图涨跌/涨跌幅"));
        SIZE size = TextExtentOf(dc->m_hDC, quoteChangeText);
        int left = priceBox.right;
        // Lines the smaller texts up with the bottom of the price.
        const int top = priceBox.bottom - size.cy;
        if (arrow != 0) {
            GetPublicData()->DrawArrowMark(dc, RECT{left, top, left + kQuoteArrowWidth, priceBox.bottom}, colour,
                                           arrow);
            left += kQuoteArrowWidth;
        }
        ScopedTextColor changeColour(dc->m_hDC, colour);
        for (const CString* text : {&quoteChangeText, &quoteChangePctText}) {
            // The extra 10 pixels separate the change from its percentage.
            RECT box{left, top, left + TextWidth(dc, *text) + 10, priceBox.bottom};
            DrawCellText(dc, *text, -1, &box, DT_LEFT | DT_SINGLELINE);
            left = box.right;
        }
    }
    const int buttonsTop = priceBox.bottom + 2;
    // In a table starting at x 0 this button covers 7 to 53 and the alarm button 73 to 85.
    const RECT selfBox{m_rect.left + 7, buttonsTop, m_rect.left + 7 + 46, buttonsTop + 16};
    selfSelectButton.Draw(dc, selfBox);
    const RECT alarmBox{selfBox.right + 20, buttonsTop, selfBox.right + 20 + 12, buttonsTop + 16};
    alarmButton.Draw(dc, alarmBox);
    DrawLine(dc, framePen, framePen.horizontal, m_rect.left, buttonsTop + 23, m_rect.right, buttonsTop + 23);
}
