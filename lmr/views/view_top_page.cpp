/*
 * Draws a page for one instrument: a title band and, for two of its page types, a four-bar chart
 * worked out from a block of raw statistics bytes. GotoStock takes over a page record, derives the
 * page name from its type and hands the instrument to ChangeCode, which copies it, zeroes the
 * statistics and asks for a repaint. OnDraw then reads the record's type, turns the bytes into
 * four values through CapitalFlowValues and passes them to DrawChart. The page sends no requests
 * of its own; MakeAsk serves as a redraw tick.
 */
#include "lmr/views/view_top_page.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/views/page_frame_base.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewTopPage, CViewCutPage)

namespace {

// Types 118 and 119 draw the chart; 120 has a page name but shows just the title band.
constexpr LONG kMonitorType = 118;
constexpr LONG kStatisticsType = 119;
constexpr LONG kCommentaryType = 120;
// Each offset starts a run of four consecutive floats in the statistics, so the inflows fill bytes
// 24 to 39 and the outflows 80 to 95.
constexpr size_t kInflowOffset = 24;
constexpr size_t kOutflowOffset = 80;
// These two offsets index m_key, not the statistics; the page type picks which one is read.
constexpr size_t kAmountMultiplierOffset = 20;
constexpr size_t kVolumeMultiplierOffset = 24;
constexpr COLORREF kTitleText = 0xC0C0C0;
// A COLORREF holds blue in the high byte and red in the low one, so 0x0000FF is red and 0xFFFF00
// is cyan.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr int kPictureKind = 10;
// Must stay in the order of the floats in the statistics: DrawChart uses one index for the name
// and the value.
const char* const kCategories[] = {"散户", "中户", "大户", "超大"};

void Text(CDC* dc, const CString& text, CRect rect, UINT format, COLORREF colour) {
    const COLORREF old = dc->SetTextColor(colour);
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &rect, format);
    dc->SetTextColor(old);
}

void Line(CDC* dc, int penStyle, COLORREF colour, int x1, int y1, int x2, int y2) {
    CPen pen;
    pen.CreatePen(penStyle, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The old pen goes back before pen leaves scope, because a pen must not be deleted while a
    // device context still has it selected.
    dc->SelectObject(old);
}

// Stretches a skin bitmap over the rectangle. The size is tested first, so a bar without height
// loads no file, and a failed load just leaves the bar out.
void Picture(CDC* dc, const char* name, int x, int y, int width, int height) {
    CBitmap bitmap;
    if (width <= 0 || height <= 0 || !LoadBitmapFile(&bitmap, GetSkinImagePath(name, kPictureKind), nullptr))
        return;
    BITMAP size{};
    bitmap.GetBitmap(&size);
    StretchBitmap(dc, x, y, width, height, &bitmap, &size, SRCCOPY);
}

// Shows a hundredth of the value with two decimals: 250 gives "2.50".
CString Amount(double value) {
    CString text;
    text.Format("%0.2f", value / 100);
    return text;
}

} // namespace

std::array<double, 4> CapitalFlowValues(const BoundedBytes& statistics, LONG multiplier) {
    std::array<float, 4> in{}, out{};
    double inSum = 0, outSum = 0;
    for (size_t i = 0; i < 4; ++i) {
        in[i] = statistics.Field<float>(kInflowOffset + 4 * i);
        out[i] = statistics.Field<float>(kOutflowOffset + 4 * i);
        inSum += in[i];
        outSum += out[i];
    }
    std::array<double, 4> values{};
    for (size_t i = 0; i < 4; ++i) {
        // A zero total has no shares: they count as 0.
        const double inShare = inSum != 0 ? in[i] / inSum : 0;
        const double outShare = outSum != 0 ? out[i] / outSum : 0;
        // The leading operand is a double, so the multiplier cannot overflow an integer. When both
        // totals are nonzero the four values add up to 0, apart from rounding.
        values[i] = (inShare - outShare) * 10 * multiplier;
    }
    return values;
}

CString CapitalFlowPageName(LONG type) {
    switch (type) {
    case kMonitorType:
        return "Selvano实时监控";
    case kStatisticsType:
        return "Selvano分类统计";
    case kCommentaryType:
        return "指标实时解盘";
    default:
        return CString();
    }
}

CString CapitalFlowTimeText(DWORD time) {
    CString text;
    // The remainder is below 100000000 and so fits an int; leading zeros are dropped.
    text.Format("时间: %i", static_cast<int>(time % 100000000));
    return text;
}

// A null record keeps the one already held. The name is set before the lookup, so it follows the
// record even when the instrument is not found; that early return leaves m_stock and the
// statistics alone.
int CViewTopPage::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr)
        SetPageRecord(record);
    m_pageName = CapitalFlowPageName(GetPageRecord()->type);
    if (GetActiveChildFrame() != nullptr) {
        StockUserInfo* stock = GetStockByCodeInfo(&GetPageRecord()->code, FALSE);
        if (stock == nullptr)
            return 0;
        ChangeCode(0, stock, 1, 0);
    }
    OnInitialUpdate();
    return 0;
}

// Copies the code and name, so the caller's object need not outlive the call. A null stock keeps
// the current instrument, or creates an empty one, and still clears and repaints.
int CViewTopPage::ChangeCode(int, const StockUserInfo* stock, int, int) {
    if (m_stock == nullptr)
        m_stock = std::make_unique<StockUserInfo>();
    if (stock != nullptr) {
        GetPageRecord()->code = stock->code;
        m_stock->code = stock->code;
        std::memcpy(m_stock->name, stock->name, sizeof m_stock->name);
    }
    // Otherwise the previous instrument's figures would appear under the new name.
    m_statistics.fill(0);
    Invalidate();
    return 0;
}

BYTE* CViewTopPage::MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*,
                            AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    // Every request cycle of the frame redraws the page.
    Invalidate(FALSE);
    return nullptr;
}

// Loading must read in the order of storing: the word, then the record. The class just carries
// m_savedWord from load to save.
void CViewTopPage::SerializeViewExtra(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_savedWord;
    else
        ar >> m_savedWord;
    GetPageRecord()->Serialize(ar);
}

void CViewTopPage::OnDraw(CDC* dc) {
    dc->SetBkMode(TRANSPARENT);
    CRect draw;
    GetDrawRect(&draw);
    DrawBackground(dc, draw);
    m_titleRect = CRect(draw.left, draw.top, draw.right, draw.top + kTitleHeight);
    CBrush band;
    band.CreateSolidBrush(kTitleBand);
    dc->FillRect(&m_titleRect, &band);
    const CRect rest(draw.left, m_titleRect.bottom, draw.right - 2, draw.bottom);
    if (m_stock != nullptr)
        Text(dc, m_pageName + " [" + m_stock->GetName() + "]", m_titleRect,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE, kTitleText);
    const LONG type = GetPageRecord()->type;
    if (type != kMonitorType && type != kStatisticsType)
        return;
    const size_t multiplierAt = type == kMonitorType ? kAmountMultiplierOffset : kVolumeMultiplierOffset;
    const BoundedBytes statistics(m_statistics.data(), m_statistics.size());
    const auto values =
        CapitalFlowValues(statistics, BoundedBytes(m_key.data(), m_key.size()).Field<LONG>(multiplierAt));
    DrawChart(dc, rest, CapitalFlowTimeText(statistics.Field<DWORD>(0)), values,
              type == kMonitorType ? "净额(万元)" : "净量(十手)");
}

void CViewTopPage::DrawChart(CDC* dc, const CRect& r, const CString& title,
                             const std::array<double, 4>& values, const char* label) {
    SIZE extent{};
    ::GetTextExtentPoint32(dc->GetSafeHdc(), title, title.GetLength(), &extent);
    const int h = extent.cy;
    // Including 0 in both extremes keeps the zero line inside the chart even if the values all
    // have one sign.
    const double max = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double min = std::min(0.0, *std::min_element(values.begin(), values.end()));
    const int x0 = r.left + r.Width() * 12 / 63;
    Text(dc, title, CRect(x0 + 1, r.top, r.right, r.top + h), DT_SINGLELINE | DT_VCENTER, kRed);
    // Three text heights stay free above the plot and three below it.
    const int top = r.top + 3 * h;
    const int height = r.Height() - 6 * h;
    const double range = max - min;
    // Without a range there is no scale and no bar: the zero line alone.
    if (range == 0) {
        Line(dc, PS_SOLID, kRed, x0, top, r.right, top);
        return;
    }
    const double step = range / 3;
    for (int j = 0; j <= 3; ++j) {
        // Multiplying before dividing puts the last line exactly at top + height, without
        // accumulated rounding.
        const int y = top + j * height / 3;
        Line(dc, PS_DOT, kRed, x0, y, r.right, y);
        Text(dc, Amount(max - j * step), CRect(r.left, y - h / 2, x0, y + h / 2), DT_RIGHT | DT_SINGLELINE,
             kRed);
    }
    Line(dc, PS_SOLID, kRed, x0, top, x0, r.bottom - 3 * h);
    // Values -3, 1, 3 and -1 give a range of 6: the zero line falls at half the height, and the
    // bar for 1 is a sixth of it.
    const int y0 = top + static_cast<int>(height * max / range);
    Line(dc, PS_SOLID, kRed, x0, y0, r.right, y0);
    const int yb = r.bottom - 5 * h / 3;
    Line(dc, PS_SOLID, kYellow, x0 + 1, yb, r.right, yb);
    const int w = (r.right - x0 - 1) / 4;
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + k * w + 1;
        const double value = values[static_cast<size_t>(k)];
        const int b = static_cast<int>(height * std::fabs(value) / range);
        const COLORREF colour = value < 0 ? kCyan : kRed;
        if (value < 0) {
            // Starts one pixel under the zero line and is one shorter, so it ends at y0 + b
            // without covering the line. The text goes above the line, clear of the bar.
            Picture(dc, "negative.bmp", x, y0 + 1, w / 2, b - 1);
            Text(dc, Amount(value), CRect(x, y0 - h, x + w, y0), DT_SINGLELINE | DT_VCENTER, colour);
        } else {
            // The bar stands on the zero line with its text on top. A value of 0 comes here too
            // and gets text but no bar.
            Picture(dc, "positive.bmp", x, y0 - b, w / 2, b);
            Text(dc, Amount(value), CRect(x, y0 - b - h, x + w, y0 - b), DT_SINGLELINE | DT_VCENTER, colour);
        }
        Text(dc, kCategories[k], CRect(x, r.bottom - h, x + w, r.bottom), DT_SINGLELINE, colour);
        Line(dc, PS_SOLID, colour, x, yb - h / 3, x, yb);
    }
    Text(dc, label, CRect(r.left, r.bottom - 3 * h, r.right, r.bottom - 2 * h), DT_SINGLELINE, kMagenta);
    Text(dc, "分类", CRect(r.left, r.bottom - 3 * h / 2, r.right, r.bottom - h / 2 + 1), DT_SINGLELINE,
         kMagenta);
}
