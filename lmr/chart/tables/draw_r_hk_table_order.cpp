/*
 * Shows the best bid and ask of a Hong Kong stock, five levels of shares and orders for both
 * sides, and a bar that compares the total volumes. An answer is dispatched to FillOrderBook,
 * which keeps the quote record and formats the price texts; the table is then repainted. Drawing
 * takes the levels and the bar straight from that record, so they do not depend on the cell texts.
 * The table sends no request itself and hands its stock to the caller instead.
 */
#include "lmr/chart/tables/draw_r_hk_table_order.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/formula/output_line.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Any value but 0 makes FillOrderBook return at once, so the table keeps the quote it already has.
int hkOrderBookSwitch = 0;

namespace {

// A COLORREF has red in its lowest byte, so this is red 0x9C, green 0x94 and blue 0x9C.
constexpr COLORREF kHKBandColour = 0x9C949C;
constexpr int kHKCodeChars = 6;

// Style and alignment of one cell, and whether it gets the grid pen.
struct HKOrderItem {
    WORD style;
    int align;
    bool gridLine;
};

// The table has two halves of eleven cells, items 0 to 10 and 11 to 21. The grid pen belongs to
// items 4 and 15, where DrawLevels puts the headings of the bid and ask levels.
const HKOrderItem kHKOrderItems[CDrawRHKTableOrder::kItems] = {
    {0x4A00, 2, false}, {0xCA00, 1, false}, {0x4A00, 1, false}, {0xCA00, 1, false}, {0x4A00, 2, true},
    {0x4A00, 2, false}, {0x4A00, 2, false}, {0x4A00, 2, false}, {0x4A00, 2, false}, {0x4A00, 2, false},
    {0x4A00, 2, false}, {0xCA00, 1, false}, {0x4A00, 1, false}, {0xCA00, 1, false}, {0x4A00, 2, false},
    {0x4A00, 2, true},  {0x4A00, 2, false}, {0x4A00, 2, false}, {0x4A00, 2, false}, {0x4A00, 2, false},
    {0x4A00, 2, false}, {0x4A00, 2, false},
};

COLORREF HKMarkerColour(const CString& text) {
    // An empty text counts as unmarked and gets the flat colour.
    const char marker = text.IsEmpty() ? ' ' : text[0];
    return ChartColor(marker == '+' ? "上涨" : marker == '-' ? "下跌" : "平盘");
}

CString HKWithoutMarker(const CString& text) {
    return !text.IsEmpty() && (text[0] == '+' || text[0] == '-') ? text.Mid(1) : text;
}

// A share or order count: whole below a thousand, else in thousands (K) or from a million in
// millions (M), with two decimals.
CString HKCountText(LONG count) {
    // 999 stays "999", 1500 becomes "1.50K" and 2345678 becomes "2.35M". 999999 is still below the
    // limit for M and rounds to "1000.00K". A negative count takes the whole-number branch.
    CString text;
    if (count >= 1000000)
        text.Format("%.2fM", count / 1000000.0);
    else if (count < 1000)
        text.Format("%d", static_cast<int>(count));
    else
        text.Format("%.2fK", count / 1000.0);
    return text;
}

void HKDrawText(CDC* dc, const CString& text, RECT box, UINT format) {
    ::DrawText(dc->m_hDC, text, -1, &box, format | DT_SINGLELINE | DT_VCENTER);
}

void HKSolidLine(CDC* dc, const char* entry, int style, int x1, int y1, int x2, int y2) {
    // Falls back to a width of one pixel if the entry is missing or its width is below 1.
    const ColorProperty* line = FindChartColor(entry);
    ScopedPen pen(dc->m_hDC, style, line != nullptr ? std::max<int>(line->width, 1) : 1, ChartColor(entry));
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

CDrawRHKTableOrder::CDrawRHKTableOrder(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(0x10001000);
    SetHelpText("[港股-买卖盘报价]");
}

int CDrawRHKTableOrder::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    const TableLine value(0, "", 0x8A00, 2, fixed, nullptr, 0);
    std::vector<TableLine> items;
    for (const HKOrderItem& item : kHKOrderItems) {
        items.emplace_back(0, "", item.style, item.align, fixed, nullptr, 0);
        if (item.gridLine)
            items.back().linePen = grid;
    }
    itemCount = kItems;
    // One column of eleven rows, set up twice side by side, which makes the 22 cells described by
    // the item table.
    return Setup(0, 1, 11, 2, "固定文本", grid, {value}, items, view);
}

void CDrawRHKTableOrder::StoreCaptions() {
    SetCellText(0, 1, "买入价");
    SetCellText(0, 3, "股数(盘数)");
    SetCellText(0, 10, "卖出价");
    SetCellText(0, 12, "股数(盘数)");
}

void CDrawRHKTableOrder::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    if (view == nullptr || records == nullptr)
        return;
    // Without this the levels and the bar of the previous stock would be drawn until the next
    // answer. With an empty record the bar is split in the middle.
    record = HKQuoteRecord{};
    StoreCaptions();
}

BYTE* CDrawRHKTableOrder::MakeAsk(StockUserInfo** stockOut, BYTE, int* outLength, int,
                                  std::vector<StockUserInfo*>* stocks, AskPacketList*, std::vector<int>*) {
    // No packet is built, so the length is 0 and the result null. The stock goes out through
    // stockOut, which is set even when there is none, and is added to the list if it exists.
    if (outLength != nullptr)
        *outLength = 0;
    StockUserInfo* stock = GetStock();
    if (stockOut != nullptr)
        *stockOut = stock;
    if (stock != nullptr && stocks != nullptr)
        stocks->push_back(stock);
    return nullptr;
}

BOOL CDrawRHKTableOrder::OnLButtonDown(UINT, int, int, CUOView*) {
    return FALSE;
}

void CDrawRHKTableOrder::OnAnswer(const AnswerView& received, CUOView* view) {
    // The trade values of the answer are not needed here, just the quote and the reference price.
    const auto fill = [this](const HKQuoteRecord& quote, const HKTradeValues&, int reference) {
        FillOrderBook(quote, reference);
    };
    // An answer that is not taken leaves the picture alone and causes no repaint.
    if (!DispatchHKAnswer(*this, received, fill))
        return;
    RepaintWhole(view);
}

CString CDrawRHKTableOrder::FormatLevel(LONG v, LONG c) {
    // A level without shares or without orders gives an empty text.
    if (v < 1 || c < 1)
        return CString();
    const CString volume = HKCountText(v);
    CString text;
    // 1500 shares in 12 orders give " 1.50K (012)". Larger order counts are cut and not rounded,
    // so 2500 orders give "(02K)".
    if (c < 1000)
        text.Format(" %s (%03d)", volume.GetString(), static_cast<int>(c));
    else if (c >= 1000000)
        text.Format(" %s (%02dM)", volume.GetString(), static_cast<int>(c / 1000000));
    else
        text.Format(" %s (%02dK)", volume.GetString(), static_cast<int>(c / 1000));
    return text;
}

void CDrawRHKTableOrder::FormatLevelColumns(LONG v, LONG c, CString* volumeText, CString* orderText) {
    *volumeText = " " + HKCountText(v);
    *orderText = HKCountText(c) + " ";
}

void CDrawRHKTableOrder::FillOrderBook(const HKQuoteRecord& r, int reference) {
    if (hkOrderBookSwitch != 0)
        return;
    // Stored before the checks below, because drawing reads the levels from here even if the price
    // texts cannot be formatted.
    record = r;
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    // Prices are compared with the reference of the answer, or with the previous close if that
    // reference is not positive.
    const int p = reference > 0 ? reference : static_cast<int>(stock->prevClose);
    StoreCaptions();
    CString text;
    FormatLong(r.bestBid, p, unit, decimals, text, 0);
    SetCellText(0, 2, text);
    // The blank keeps the right-aligned price off the edge of its box. The first character stays
    // in place, since drawing derives the colour from it.
    bidPriceText = text + " ";
    FormatLong(r.bestAsk, p, unit, decimals, text, 0);
    SetCellText(0, 11, text);
    askPriceText = text + " ";
    for (int k = 0; k < 5; ++k) {
        // Bid levels go to items 4 to 8 and ask levels to items 13 to 17. DrawLevels places its
        // own texts by other item numbers, so the two mappings must not be mixed up.
        SetCellText(0, 4 + k, FormatLevel(r.bidVolumes[k], r.bidOrders[k]));
        SetCellText(0, 13 + k, FormatLevel(r.askVolumes[k], r.askOrders[k]));
    }
}

void CDrawRHKTableOrder::DrawInsideFrame(CDC* dc, const RECT& clip, CUOView*) {
    RECT item2{};
    RECT item3{};
    RECT meet{};
    // Nothing is drawn unless the clip box reaches the bottom of item 2, whose right edge
    // separates the two sides.
    if (itemCount > 2 && GetCellRectAt(2, &item2) && GetCellRectAt(3, &item3) &&
        ::IntersectRect(&meet, &item2, &clip) && clip.bottom >= item2.bottom) {
        const int divider = item2.right;
        HKSolidLine(dc, "横线", PS_SOLID, divider, item2.top - 1, divider, clip.bottom);
        // Painted before the price boxes. DrawBand insets its boxes by two pixels at top and
        // bottom and leaves a gap at the divider, so this colour remains visible as a frame around
        // them.
        const RECT band{item2.left, item2.top - 1, m_rect.right + 1, item3.bottom - 5};
        dc->FillSolidRect(&band, kHKBandColour);
        // DrawTitle reads the stock without a check of its own.
        if (GetStock() != nullptr)
            DrawTitle(dc, item2);
        DrawBand(dc, clip, item2, item3, divider);
        DrawLevels(dc);
        DrawRatioBar(dc);
    }
}

void CDrawRHKTableOrder::DrawTitle(CDC* dc, const RECT& item2) {
    const StockUserInfo* stock = GetStock();
    // The title belongs to this table: it starts at the table's top, not at the view's, so that a
    // table placed lower does not write over the panels above it.
    const RECT title{m_rect.left, m_rect.top, m_rect.right, item2.top - 1};
    ScopedTextColor colour(dc->m_hDC, ChartColor("名称文本"));
    const CString code(stock->code.code, kHKCodeChars);
    RECT codeBox = title;
    {
        ScopedFont font(dc->m_hDC, FindChartFont("标题代码字体"));
        SIZE size = TextExtentOf(dc->m_hDC, code);
        // The code takes its measured width plus one pixel, but no more than the title has. The
        // name is centred in what is left, and the inner scope ends so that it gets its own font.
        codeBox.right = std::min(title.right, title.left + size.cx + 1);
        HKDrawText(dc, code, codeBox, DT_CENTER);
    }
    ScopedFont font(dc->m_hDC, FindChartFont("名称标题文本"));
    HKDrawText(dc, stock->GetName(), RECT{codeBox.right, title.top, title.right, title.bottom}, DT_CENTER);
}

void CDrawRHKTableOrder::DrawBand(CDC* dc, const RECT& clip, const RECT& item2, const RECT& item3,
                                  int divider) {
    const RECT band{m_rect.left + 2, item2.top + 1, item2.right, item3.bottom - 7};
    RECT meet{};
    if (!::IntersectRect(&meet, &band, &clip) || clip.bottom < band.bottom)
        return;
    ScopedFont font(dc->m_hDC, FindChartFont("港股买卖盘字体"));
    const RECT bid{band.left, band.top, divider, band.bottom};
    dc->FillSolidRect(&bid, ChartColor("背景"));
    {
        // The label is left-aligned and the price right-aligned in the same box, with separate
        // scopes for their two colours.
        ScopedTextColor colour(dc->m_hDC, ChartColor("港股买盘标题背景"));
        HKDrawText(dc, "买", bid, DT_LEFT);
    }
    {
        ScopedTextColor colour(dc->m_hDC, HKMarkerColour(bidPriceText));
        // The sign has done its work by choosing the colour, so it is not written out.
        HKDrawText(dc, HKWithoutMarker(bidPriceText), bid, DT_RIGHT);
    }
    const RECT ask{divider + 2, band.top, m_rect.right - 2, band.bottom};
    dc->FillSolidRect(&ask, ChartColor("背景"));
    {
        ScopedTextColor colour(dc->m_hDC, ChartColor("港股卖盘标题背景"));
        HKDrawText(dc, "卖", RECT{ask.left + 1, ask.top, ask.right, ask.bottom}, DT_LEFT);
    }
    ScopedTextColor colour(dc->m_hDC, HKMarkerColour(askPriceText));
    HKDrawText(dc, HKWithoutMarker(askPriceText), ask, DT_RIGHT);
}

void CDrawRHKTableOrder::DrawLevels(CDC* dc) {
    std::vector<std::pair<CString, CString>> pairs;
    const auto side = [&](const LONG* volumes, const SHORT* orders) {
        // A heading and five levels per side make six pairs: 0 to 5 for the bids, 6 to 11 for the
        // asks.
        pairs.emplace_back(" 股 数", "盘 数 ");
        for (int k = 0; k < 5; ++k) {
            CString volume;
            CString count;
            FormatLevelColumns(volumes[k], orders[k], &volume, &count);
            pairs.emplace_back(volume, count);
        }
    };
    side(record.bidVolumes, record.bidOrders);
    side(record.askVolumes, record.askOrders);
    ScopedTextColor colour(dc->m_hDC, ChartColor("固定文本"));
    for (int k = 0; k < static_cast<int>(pairs.size()); ++k) {
        // Bids use items 4 to 9 and asks items 15 to 20. The offset of 11 puts both sides on the
        // same rows of the two halves.
        const int item = k < 6 ? 4 + k : 15 + (k - 6);
        RECT box{};
        if (item >= itemCount || !GetCellRectAt(item, &box))
            break;
        HKDrawText(dc, pairs[static_cast<size_t>(k)].first, box, DT_LEFT);
        HKDrawText(dc, pairs[static_cast<size_t>(k)].second, box, DT_RIGHT);
    }
}

void CDrawRHKTableOrder::DrawRatioBar(CDC* dc) {
    RECT item10{};
    if (itemCount <= 10 || !GetCellRectAt(10, &item10))
        return;
    // Summed as doubles, so that five large volumes cannot overflow a LONG.
    double bids = 0;
    double asks = 0;
    for (int k = 0; k < 5; ++k) {
        bids += record.bidVolumes[k];
        asks += record.askVolumes[k];
    }
    // Without any volume the bar is split in half, which also avoids a division by zero.
    const double ratio = bids + asks != 0 ? bids / (bids + asks) : 0.5;
    const int width = m_rect.right - m_rect.left;
    // With a width of 200 from 0, bids of 300 and asks of 100 give a ratio of 0.75 and a split at
    // 149. Both rectangles use that value, so they meet without a gap.
    const int split = static_cast<int>(std::floor(width * ratio + m_rect.left - 1));
    const RECT bid{m_rect.left, item10.top, split, item10.bottom};
    dc->FillSolidRect(&bid, ChartColor("港股买盘标题背景"));
    const RECT ask{split, item10.top, m_rect.right + 6, item10.bottom};
    dc->FillSolidRect(&ask, ChartColor("港股卖盘标题背景"));
}
