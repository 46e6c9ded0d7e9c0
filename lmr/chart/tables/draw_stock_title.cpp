/*
 * Shows one instrument's code and name in a single-cell table and repaints it when an answer for
 * that instrument comes in. Build lays the table out and SetStocks puts the texts into the caption
 * and the cell, but Draw paints straight from the current stock record. OnAnswer passes each
 * accepted answer through AnswerRepaints, which weighs its type and the past-day style, and then
 * does no more than ask for a repaint.
 */
#include "lmr/chart/tables/draw_stock_title.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <cstring>
#include <memory>

namespace {

constexpr WORD kTitleQuoteAnswer = 0x0201;
constexpr WORD kTitleTickAnswer = 0x0305;
constexpr WORD kTitleTrendAnswer = 0x0301;
constexpr WORD kTitleTrendAnswerE06 = 0x0E06;
constexpr WORD kTitleEtfAnswer = 0x0307;
constexpr WORD kTitlePastTrendAnswer = 0x0304;
constexpr WORD kTitlePastTrendAnswer2 = 0x0309;

} // namespace

CDrawRStockTitle::CDrawRStockTitle(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(kFixedRows | kFormatsByRow);
}

int CDrawRStockTitle::Build(CUOView* view) {
    ColorProperty* nameColour = TableColour("名称文本");
    const TableLine column(0, "股票名称", 0x900, 2, nameColour, nullptr, 0);
    const TableLine row(0, "股票代码", 0x8a00, 0, nameColour, TableColour("代码文本"), 0);
    const TableLinePen pen = TableGridPen();
    Setup(0, 1, 1, 1, "名称标题文本", pen, {column}, {row}, view);
    itemCount = 1;
    rowCaptionWidth = 0;
    return 1;
}

void CDrawRStockTitle::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    TableLine* row = rows.empty() ? nullptr : rows.front().get();
    // Without a record both texts become empty, so the title of the previous instrument does not
    // linger in the cells. Before Build there is no row to caption.
    const bool given = records != nullptr && count > 0;
    if (row != nullptr) {
        const CString code = given ? CodeInfoToText(&records[0].code) : CString();
        row->SetCaption(code);
    }
    SetCellText(0, 0, given ? records[0].GetName().Left(64) : CString());
    RepaintWhole(view);
}

// Two boxes in the upper half swallow the double click: TRUE comes back and nothing else happens.
// For a rectangle from 0,0 to 200,100 they span x 20 to 80 and 120 to 180, y 0 to 45; elsewhere
// the base class decides.
BOOL CDrawRStockTitle::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    const RECT& r = m_rect;
    const RECT boxes[] = {{20, r.top, r.right / 2 - 20, r.bottom / 2 - 5},
                          {r.right / 2 + 20, r.top, r.right - 20, r.bottom / 2 - 5}};
    const POINT point{x, y};
    for (const RECT& box : boxes) {
        if (::PtInRect(&box, point))
            return TRUE;
    }
    return CDrawRTable::OnLButtonDblClk(flags, x, y, view);
}

void CDrawRStockTitle::Draw(CDC* dc, CUOView*) {
    StockUserInfo* stock = GetStock();
    if (dc == nullptr || rows.empty() || stock == nullptr)
        return;
    const TableLine& row = *rows.front();
    ScopedFont codeFont(dc->m_hDC, FindChartFont("标题代码字体"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ScopedTextColor colour(dc->m_hDC,
                           row.valueColour != nullptr ? row.valueColour->colour : dc->GetTextColor());
    RECT clip{};
    dc->GetClipBox(&clip);
    // The width follows the clip box less 2 on each side, the height the table's own rectangle: a
    // clip from 0 to 200 gives 2 to 198.
    RECT area{clip.left + 2, m_rect.top, clip.right - 2, m_rect.bottom};
    dc->FillSolidRect(&area, ChartColor("背景"));
    const UINT format = row.align | DT_SINGLELINE | DT_VCENTER;
    if (isDelayed) {
        const CString mark("(延时)");
        std::unique_ptr<CFont> markFont(CUOTools::CreateFontByName("微软雅黑", 12, 0));
        SIZE width = TextExtentOf(dc->m_hDC, mark);
        {
            // Both selections end with this inner block, before markFont is destroyed with the
            // outer one; a GDI font must not be deleted while a device context holds it.
            ScopedFont smaller(dc->m_hDC, markFont.get());
            ScopedTextColor red(dc->m_hDC, RGB(255, 0, 0));
            RECT box = area;
            ::DrawText(dc->m_hDC, mark, -1, &box, DT_SINGLELINE | DT_VCENTER);
        }
        area.left += width.cx;
    }
    CString code;
    GetPublicData()->GetCodeText(code, &stock->code);
    const CString codeText = " " + code;
    // Has to be measured before the name font is selected below. From left edge 2, a code 50 wide
    // gets a box from 2 to 53 and the name starts at 57.
    SIZE codeSize = TextExtentOf(dc->m_hDC, codeText);
    RECT codeBox{area.left, area.top, area.left + codeSize.cx + 1, area.bottom};
    DrawCellText(dc, codeText, -1, &codeBox, format);
    ScopedFont nameFont(dc->m_hDC, TableFont());
    RECT nameBox{codeBox.right + 4, area.top, area.right, area.bottom};
    DrawCellText(dc, stock->GetName(), -1, &nameBox, format);
    dc->SetBkMode(oldMode);
}

BOOL CDrawRStockTitle::AnswerRepaints(const BYTE* packet, int length) const {
    const bool pastDay = HasStyle(kPastDay) != 0;
    StockUserInfo* stock = const_cast<CDrawRStockTitle*>(this)->GetStock();
    // Quotes of several instruments can share this packet, so the title's code is searched for in
    // it instead of compared with the head.
    if (IsAnswerType(packet, length, 0))
        return !pastDay && FindQuoteItem(packet, length, stock->code, nullptr) >= 0 && IsVisible();
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head || !IsSameCode(&head->Code(), &stock->code))
        return FALSE;
    switch (head->Type()) {
    case kTitleQuoteAnswer:
        // A field that cannot be read counts as 0 and causes no repaint.
        return !pastDay && head->Read<SHORT>(AnswerView::kHeadSize).value_or(0) > 0;
    case kTitleEtfAnswer:
        return TRUE;
    case kTitleTrendAnswer:
    case kTitleTrendAnswerE06:
    case kTitleTickAnswer:
        return !pastDay;
    case kTitlePastTrendAnswer:
    case kTitlePastTrendAnswer2:
        // Which past day the trend pane shows is asked of it; without a trend pane every past day counts.
        return pastDay;
    default:
        return TRUE;
    }
}

void CDrawRStockTitle::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (!AnswerRepaints(packet, length))
        return;
    RepaintWhole(view);
}
