// Copies of a figure's bars with the indicator's values to the clipboard, as tab-separated text:
// every bar, or the bars of the marked interval with their prices formatted.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"

#include "common/config/program_logs.h"
#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDefaultUnit = 1000;
constexpr int kDefaultDecimals = 2;
constexpr const char* kTimeColumn = " 时  间  \t";
constexpr const char* kPriceColumns = "开盘价\t最高价\t最低价\t收盘价\t成交量\t成交额\t";

// Hands the text to the clipboard: 1 when it took it, 0 when it refused it; when the clipboard
// or the memory cannot be had the copy counts as handled and the failure is logged.
int PutOnClipboard(const CString& text, const CString& done) {
    // From here to the end the clipboard belongs to this call, so each later return closes it
    // first; left open, it would stay locked for other programs.
    if (!OpenClipboard(nullptr)) {
        WriteRunLog("数据复制: 剪贴板不能打开");
        return 1;
    }
    if (!EmptyClipboard()) {
        CloseClipboard();
        WriteRunLog("数据复制: 剪贴板不能清空");
        return 1;
    }
    // SetClipboardData needs a movable block, and CF_TEXT ends at a zero byte, hence the extra
    // byte: a text of 3 characters takes 4 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(text.GetLength()) + 1);
    // One null test below covers both a failed allocation and a failed lock; only after a failed
    // lock is there a block left to free.
    void* bytes = block != nullptr ? GlobalLock(block) : nullptr;
    if (bytes == nullptr) {
        if (block != nullptr)
            GlobalFree(block);
        CloseClipboard();
        WriteRunLog("数据复制: 内存不足");
        return 1;
    }
    std::memcpy(bytes, static_cast<const char*>(text), static_cast<size_t>(text.GetLength()) + 1);
    GlobalUnlock(block);
    // On success the system takes over the block, which must then be neither freed nor written. On
    // refusal it still belongs to this function and is freed here.
    if (SetClipboardData(CF_TEXT, block) == nullptr) {
        GlobalFree(block);
        CloseClipboard();
        WriteRunLog("数据复制: 剪贴板拒绝了数据");
        return 0;
    }
    // Closing comes before the message box, because the box waits for the user and the clipboard
    // would stay locked all that time.
    CloseClipboard();
    AfxMessageBox(done);
    return 1;
}

// Formats into a stack buffer and drops at most one leading character, a space or a plus; any
// other first character, such as a minus, stays. The returned CString copies the text before the
// buffer goes away.
CString Price(int value, int unit, int decimals) {
    char text[kFormattedValueSize] = {};
    FormatLongValue(value, 0, unit, static_cast<short>(decimals), text, kFormatNoPlus);
    // The formatter's sign column is not wanted in a table.
    const char* shown = text[0] == ' ' || text[0] == '+' ? text + 1 : text;
    return shown;
}

} // namespace

// With indicator lines the table holds date and line values; without lines the six price and
// volume columns take their place. Those are the raw stored integers, unlike the formatted prices
// of RangeBarsText. A missing figure or bar array leaves just the heading row.
CString CTechAnalysisObj::AllBarsText() const {
    const StockDay* bars = m_pFigure != nullptr ? m_pFigure->GetBars() : nullptr;
    CString text = kTimeColumn;
    // A line without a name of its own is headed by the formula's name. Each line gets a heading
    // even when it is not drawn, to match LineValuesText, which writes one cell for each line.
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        text += (m_lines[i]->name.IsEmpty() ? m_expr.name : m_lines[i]->name) + "\t";
    if (m_lines.GetSize() == 0)
        text += kPriceColumns;
    text += "\r\n";
    for (int b = 0; bars != nullptr && b < m_nBars; ++b) {
        CString row;
        row.Format("%d\t", static_cast<int>(bars[b].date));
        if (m_lines.GetSize() == 0) {
            CString prices;
            prices.Format("%d\t%d\t%d\t%d\t%d\t%d\t", static_cast<int>(bars[b].open),
                          static_cast<int>(bars[b].high), static_cast<int>(bars[b].low),
                          static_cast<int>(bars[b].close), static_cast<int>(bars[b].volume),
                          static_cast<int>(bars[b].amount));
            row += prices;
        }
        // The row already ends in a tab, and so does each value, so the pieces join without a
        // separator.
        text += row + LineValuesText(b) + "\r\n";
    }
    return text;
}

// The lines' values at a bar, each ended by a tab. Only the two no-value markers stay empty;
// extreme values are data like any other.
CString CTechAnalysisObj::LineValuesText(int bar) const {
    CString text;
    // A cell is written for each line whatever its state, so a missing series, a series shorter
    // than the bars or a no-value marker cannot shift later values under the wrong heading. With
    // values 1.5 and nothing the result is "1.500000", a tab and another tab.
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        const CLineProperty* line = m_lines[i];
        if (line->series != nullptr && bar < line->count && !IsNoValue(line->series[bar].value)) {
            CString value;
            value.Format("%f\t", line->series[bar].value);
            text += value;
        } else {
            text += "\t";
        }
    }
    return text;
}

// Writes bars first to first + count - 1, always with the price columns ahead of the line values.
// Nothing is clamped here: the caller must pass a range that lies inside the bars.
CString CTechAnalysisObj::RangeBarsText(const StockDay* bars, int first, int count, int unit,
                                        int decimals) const {
    CString text = CString(kTimeColumn) + kPriceColumns;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        text += (m_lines[i]->name.IsEmpty() ? m_expr.name : m_lines[i]->name) + "\t";
    text += "\r\n";
    for (int b = first; bars != nullptr && b < first + count; ++b) {
        CString row;
        // The temporaries returned by Price live until the whole Format call is finished, so the
        // pointers passed for %s stay valid. The casts are needed because a variadic call converts
        // nothing to the type the format expects.
        row.Format("%d\t%s\t%s\t%s\t%s\t%d\t%d\t", static_cast<int>(bars[b].date),
                   static_cast<const char*>(Price(bars[b].open, unit, decimals)),
                   static_cast<const char*>(Price(bars[b].high, unit, decimals)),
                   static_cast<const char*>(Price(bars[b].low, unit, decimals)),
                   static_cast<const char*>(Price(bars[b].close, unit, decimals)),
                   static_cast<int>(bars[b].volume), static_cast<int>(bars[b].amount));
        text += row + LineValuesText(b) + "\r\n";
    }
    return text;
}

int CTechAnalysisObj::CopyAllToClipboard() {
    if (m_pFigure == nullptr || m_pFigure->GetBars() == nullptr)
        return 0;
    return PutOnClipboard(AllBarsText(), "数据已复制到剪贴板上！");
}

int CTechAnalysisObj::CopyRangeToClipboard(CDrawTechKLine* figure) {
    if (figure == nullptr || figure->GetBars() == nullptr)
        return 0;
    // From here end is at first the position just after the interval: endPosition 10 with count 5
    // gives end 12 and first 7, so bars 7 to 11 are copied.
    int end = static_cast<int>(figure->interval.endPosition + 2);
    int count = static_cast<int>(figure->interval.count);
    if (count < 1)
        return 0;
    const int visibleEnd = figure->GetVisibleEnd();
    int first = end - count;
    if (first >= visibleEnd)
        return 0;
    first = std::max(first, 0);
    // When the interval reaches past the visible bars, end becomes the last visible index, no
    // longer the position after the interval. With visibleEnd 10 the example above gets end 9.
    if (end >= visibleEnd)
        end = visibleEnd - 1;
    // Cuts the count to what lies between first and end inclusive: first 7 and end 9 reduce 5 to
    // 3, bars 7, 8 and 9. The last index read therefore never exceeds end.
    if (count > end - first + 1)
        count = std::min(end - first + 1, visibleEnd);
    const CodeInfo* code = figure->stockData != nullptr ? &figure->stockData->GetCode() : nullptr;
    // A unit of 0 counts as unknown and falls back to the default, whereas the decimals fall back
    // just when the figure has no stock data.
    const int unit = code != nullptr && GetCodePriceUnit(code) != 0 ? GetCodePriceUnit(code) : kDefaultUnit;
    const int decimals = code != nullptr ? GetCodeDecimals(code) : kDefaultDecimals;
    const StockDay* bars = figure->GetBars();
    CString done;
    done.Format("已复制%d至%d数据到剪贴板上!", static_cast<int>(bars[first].date),
                static_cast<int>(bars[first + count - 1].date));
    return PutOnClipboard(RangeBarsText(bars, first, count, unit, decimals), done);
}

// The copy command is handled here; the others go to the main frame together with this object's
// expression. The frame test comes first, so even the copy returns 0 without a frame window.
int CTechAnalysisObj::OnCommand(UINT command, int argument) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame();
    if (frame == nullptr || frame->GetFrameWindow() == nullptr)
        return 0;
    if (command == kCopyFormulaDataCommand)
        return CopyAllToClipboard();
    return frame->OnObjectCommand(command, argument, m_expr);
}

int CTechAnalysisObj::EditParams() {
    CUOBaseMainFrame* frame = GetCurrentMainFrame();
    if (frame == nullptr || frame->GetFrameWindow() == nullptr)
        return 0;
    return frame->OnObjectCommand(kFormulaParamsCommand, 0, m_expr);
}
