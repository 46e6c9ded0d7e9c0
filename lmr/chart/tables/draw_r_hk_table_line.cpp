/*
 * Lists the stocks, call warrants and put warrants tied to the current instrument, four columns to
 * a page, with a footer text below. A change of stock looks up the static record and turns it into
 * footer, headings and codes, which are stored as items running down the columns and shown page by
 * page. A click reads the text of the hit cell back, so the layout of that text is shared by the
 * filling and the clicking code. The found security goes to the main window in one static record.
 */
#include "lmr/chart/tables/draw_r_hk_table_line.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/hk_quote_record.h"

#include "common/messages/drag_records.h"
#include "common/config/hk_static_table.h"
#include "common/formula/output_line.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr WPARAM kRelatedOpenKind = 4096;
// These names and the markers below share the group index. The names are also what a click uses to
// tell a heading from a code.
const char* const kRelatedGroups[3] = {"股票", "认购证", "认沽证"};
const char kRelatedMarkers[3] = {'~', '`', '^'};

void RelatedLine(CDC* dc, int style, int x1, int y1, int x2, int y2) {
    const ColorProperty* line = FindChartColor("横线");
    // A missing entry gives a line one pixel wide, and a configured width below 1 is raised to 1.
    ScopedPen pen(dc->m_hDC, style, line != nullptr ? std::max<int>(line->width, 1) : 1, ChartColor("横线"));
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

PageOpenParam& HKRelatedOpenParam() {
    // One record for the whole process: it outlives the click that fills it, and the next click
    // overwrites it.
    static PageOpenParam param{};
    return param;
}

CDrawRHKTableLine::CDrawRHKTableLine(const RECT& rect) : CDrawRHKTableBase(rect) {
    // Clears the styles first; done after AddStyle, it would wipe the two bits set there.
    RemoveStyle(0xFFFFFFFF);
    AddStyle(0x10001000);
    title = "相关证券";
    if (ColorProperty* entry = FindChartColor("港股相关证券标题前景"))
        titleColour = &entry->colour;
    if (ColorProperty* entry = FindChartColor("港股相关证券标题背景"))
        headerColour = &entry->colour;
    SetHelpText("[港股-相关股票页]");
}

int CDrawRHKTableLine::BuildCells(CUOView* view, int rows) {
    // At least 1, because the row count is a divisor when the texts are placed.
    contentRows = std::max(rows, 1);
    const TableLinePen grid = TableGridPen();
    const std::vector<TableLine> columnFormats(4, TableLine(0, "123456", 0x0B00, 0, nullptr, nullptr, 0));
    const TableLine row(0, "", 0, 2, nullptr, nullptr, 0);
    // Row 0 is the header and row contentRows + 1 starts the footer. Three content rows give six
    // rows in total and 12 texts a page.
    itemCount = contentRows + 3;
    cellsPerPage = 4 * contentRows;
    return Setup(0xFFFF, 4, contentRows + 3, 1, "固定文本", grid, columnFormats, {row}, view);
}

void CDrawRHKTableLine::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    if (records == nullptr || count <= 0)
        return;
    // An instrument without static data goes on with a null record and size 0, which clears the
    // old list and footer.
    const BYTE* record = GetHKStaticRecord(&records->code);
    ShowRelatedCodes(record, record != nullptr ? GetHKStaticTable()->GetRecordSize() : 0);
}

void CDrawRHKTableLine::ShowRelatedCodes(const BYTE* record, int size) {
    ResetValueTexts(itemCount - 2);
    ClearItems();
    // The footer ends at byte 120 and the codes start at 152, so a record of 130 bytes shows a
    // footer but no list.
    footer = record != nullptr && size >= kFooterAt + kFooterChars
                 ? GbkFieldText(reinterpret_cast<const char*>(record + kFooterAt), kFooterChars)
                 : CString();
    if (record == nullptr || size < kCodesAt) {
        AddPages(itemCount - 2);
        return;
    }
    // Only codes inside the record are read; a negative count reads none.
    int available = (size - kCodesAt) / static_cast<int>(sizeof(CodeInfo));
    int counts[3];
    for (int group = 0; group < 3; ++group) {
        // Earlier groups are served first. With two codes in the record, counts of 9, 0, 0 become
        // 2, 0, 0, and 1, 1, -1 become 1, 1, 0.
        counts[group] = std::clamp<int>(
            ReadFieldWithin<SHORT>(record, static_cast<size_t>(size), kCountsAt + 2 * group).value_or(0), 0,
            available);
        available -= counts[group];
    }
    // Reserves room for three headings, also when a group is empty and gets none.
    AddPages(counts[0] + counts[1] + counts[2] + 3);
    int h = 0;
    int at = kCodesAt;
    for (int group = 0; group < 3; ++group) {
        if (counts[group] <= 0)
            continue;
        CString text;
        text.Format("%c %s", kRelatedMarkers[group], kRelatedGroups[group]);
        // The texts run down the columns. With three rows, text 7 goes to column 2, row 1, and
        // text 12 to column 4, the first column of the second page.
        SetItemText(h / contentRows, h % contentRows, text);
        ++h;
        // The groups' codes lie back to back, so the offset carries on from one group to the next.
        for (int i = 0; i < counts[group]; ++i, at += static_cast<int>(sizeof(CodeInfo))) {
            CodeInfo code{};
            std::memcpy(&code, record + at, sizeof code);
            // Takes six characters, padding included: a five-digit code keeps a blank at its end.
            text.Format("%c %s", kRelatedMarkers[group], CString(code.code, 6).GetString());
            SetItemText(h / contentRows, h % contentRows, text);
            ++h;
        }
    }
    ShowPage(0);
}

BOOL CDrawRHKTableLine::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    // 0 means that a page arrow took the click, a negative value that nothing was hit, and a
    // positive value is the cell index plus one.
    const int hit = HitPage(x, y, view);
    if (hit == 0)
        return TRUE;
    if (hit < 0)
        return FALSE;
    const CString text = GetCellTextAt(hit - 1);
    // Marker, blank and a single character are too short for a code, and empty cells end here too.
    if (text.GetLength() <= 3)
        return FALSE;
    for (const char* group : kRelatedGroups) {
        if (text.Find(group) >= 0)
            return FALSE;
    }
    // Skips the marker and the blank, then trims the padding that ShowRelatedCodes left in.
    const StockUserInfo* security = FindStockByCode(CString(text.Mid(2)).Trim(), 0, SearchByCode | SearchNoDefault, FALSE);
    CWnd* main = AfxGetMainWnd();
    if (security == nullptr || main == nullptr || main->GetSafeHwnd() == nullptr)
        return FALSE;
    PageOpenParam& param = HKRelatedOpenParam();
    // Removes what the previous click stored, since the record is shared.
    param.Reset();
    param.code = security->code;
    messages::PostDragRecord(main->GetSafeHwnd(), kRelatedOpenKind, param);
    // A posted click also returns FALSE; TRUE is kept for the page arrows.
    return FALSE;
}

void CDrawRHKTableLine::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr)
        return;
    CDrawRHKTableBase::Draw(dc, view);
    RECT clip{};
    dc->GetClipBox(&clip);
    RECT header{};
    RECT footerRow{};
    RECT meet{};
    // The separators and the footer are left out unless the clip box reaches the bottom of the
    // footer row.
    if (!HeaderRect(clip, &header) || !GetCellRect(0, contentRows + 1, &footerRow) ||
        !::IntersectRect(&meet, &footerRow, &clip) || clip.bottom < footerRow.bottom)
        return;
    RelatedLine(dc, PS_SOLID, m_rect.left, footerRow.top, m_rect.right, footerRow.top);
    // A width of 240 gives a step of 59, with dotted lines at 59, 118 and 177 from the left edge.
    const int step = (m_rect.right - m_rect.left - 1) / 4;
    for (int j = 1; j < 4; ++j)
        RelatedLine(dc, PS_DOT, m_rect.left + step * j, header.bottom, m_rect.left + step * j, footerRow.top);
    ScopedFont font(dc->m_hDC, FindChartFont("固定文本"));
    ScopedTextColor colour(dc->m_hDC, ChartColor("固定文本"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Starts two pixels below the solid line and runs to the bottom of the table, so a long footer
    // can wrap.
    RECT box{m_rect.left, footerRow.top + 2, m_rect.right, m_rect.bottom};
    ::DrawText(dc->m_hDC, footer, -1, &box, DT_WORDBREAK);
    dc->SetBkMode(oldMode);
}
