// The tips and double clicks of the markers a pane draws in strips along the bottom and the top of
// a K-line chart: ex-rights events and stock-selection hints at the bottom, the pane's memos above
// them, news at the top.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/message_api.h"

#include <algorithm>

namespace {

// InStrip leaves out the right edge, so a marker answers from 8 pixels left of its bar's x to 7
// pixels right of it.
constexpr int kMarkerHalfWidth = 8;
constexpr int kBottomStrip = 17;
// Measured from the plot's bottom like kBottomStrip, so the two strips touch: with the bottom at
// 400, memos take y 366 to 382 and the lower markers 383 to 399.
constexpr int kMemoStripTop = 34;
constexpr int kTopStrip = 16;
constexpr int kNeighbourBars = 3;
constexpr int kHiddenNewsCategory = 9;
// The node number decides which type the result of BarInformationNode is cast to. The casts are
// unchecked, so a number and its type must change together.
constexpr int kNewsNode = 0;
constexpr int kExRightsNode = 2;
constexpr int kSelectionNode = 3;
// The operator's own news page, used while the settings name none.
constexpr const char* kDefaultNewsPage = "https://news.quillmere.example/News/newsContent?newsid=";
constexpr const char* kDefaultCodeParam = "&col=USD&code=";

// The top is included and the bottom is not, so a y on the edge shared by two strips belongs to
// the lower one alone.
bool InStrip(int x, int y, int barX, int top, int bottom) {
    return x >= barX - kMarkerHalfWidth && x < barX + kMarkerHalfWidth && y >= top && y < bottom;
}

// The bar itself when it carries one of the flags, else the first of its neighbours a - 3 .. a + 2
// that does.
int MarkedBarNear(const OverlayStockData& holder, int a, DWORD flags) {
    // Read before any clamping, so a must already be a valid bar index.
    if (holder.GetBar(a).markWord & flags)
        return a;
    // Both ends are cut to the series: with 10 bars, a = 1 searches 0 to 3 and a = 9 searches 6 to
    // 9. The lowest marked index wins, even when a later one is closer.
    const int last = std::min(a + kNeighbourBars, holder.GetCount());
    for (int i = std::max(0, a - kNeighbourBars); i < last; ++i)
        if (holder.GetBar(i).markWord & flags)
            return i;
    // An unmarked bar can come back, so callers test the flag again.
    return a;
}

} // namespace

// Returns 1 only with a filled tip. A null tip or a figure that is no K-line returns before Clear,
// so an old tip then keeps its contents; later failures leave it cleared.
int CDrawTechKLine::GetMarkerTip(TextPair* tip, int index, int x, int y) {
    if (tip == nullptr || !indicator || !indicator->IsKLine())
        return 0;
    tip->Clear();
    if (stockData == nullptr || stockData->GetBars() == nullptr || index < 0 ||
        index >= stockData->GetCount())
        return 0;
    const CRect plot = graphics->GetChartRect();
    // The column tested is that of the bar under the pointer, even when the marker found belongs
    // to a neighbour.
    const int barX = static_cast<int>(GetBarX(index));
    if (InStrip(x, y, barX, plot.bottom - kBottomStrip, plot.bottom)) {
        // Either mark ends the search, so neighbours are looked at only when this bar has neither.
        const int a = MarkedBarNear(*stockData, index, bar_marks::kExRights | bar_marks::kSelectionHint);
        const StockDay& bar = stockData->GetBar(a);
        if (BarInformation(bar) == nullptr)
            return 0;
        // The selection hint goes first on a bar with both marks. If its node is missing there is
        // no tip at all, not the ex-rights one.
        if (bar.markWord & bar_marks::kSelectionHint) {
            const auto* hint = static_cast<const BarSelectionHint*>(BarInformationNode(bar, kSelectionNode));
            if (hint == nullptr)
                return 0;
            // The date is packed as decimal digits: 20240315 gives 2024, then 315 / 100 = 3, then
            // 15.
            tip->text.Format("%04d年%02d月%02d日 %s", hint->date / 10000, hint->date % 10000 / 100,
                             hint->date % 100, static_cast<const char*>(LastSelectionRunName()));
            tip->title = "选股提示";
            return 1;
        }
        if (bar.markWord & bar_marks::kExRights) {
            const auto* event = static_cast<const ChuQuanData*>(BarInformationNode(bar, kExRightsNode));
            if (event == nullptr)
                return 0;
            tip->text = ExRightsTipText(*event);
            tip->title = "除权日提示";
            return 1;
        }
        return 0;
    }
    // Memos are looked for on this bar alone; its neighbours are not searched as they are for the
    // other markers.
    if (InStrip(x, y, barX, plot.bottom - kMemoStripTop, plot.bottom - kBottomStrip) && pane != nullptr &&
        (stockData->GetBar(index).markWord & bar_marks::kMemo)) {
        const int date = static_cast<int>(stockData->GetBar(index).date);
        CString text;
        int number = 0;
        for (int i = 0; i < pane->GetMemoCount(); ++i) {
            const PaneMemo memo = pane->GetMemo(i);
            if (memo.date != date)
                continue;
            CString line;
            // The number rises only for memos of this date, so the list runs 1, 2, 3 whatever
            // other memos lie between them.
            line.Format("%i、%s\r\n", ++number, static_cast<const char*>(memo.text));
            text += line;
        }
        // A bar can be marked while the pane holds no memo text for its date; no tip is shown
        // then.
        if (text.IsEmpty())
            return 0;
        tip->text = text;
        tip->title = "备忘录提示";
        return 1;
    }
    if (InfoMarkerCategory() == kHiddenNewsCategory || !InStrip(x, y, barX, plot.top, plot.top + kTopStrip))
        return 0;
    // The search may have fallen back to an unmarked bar, hence the second test of the flag below.
    const StockDay& bar = stockData->GetBar(MarkedBarNear(*stockData, index, bar_marks::kNews));
    if (BarInformation(bar) == nullptr || !(bar.markWord & bar_marks::kNews))
        return 0;
    const auto* news = static_cast<const BarNewsList*>(BarInformationNode(bar, kNewsNode));
    if (news == nullptr || news->items.empty())
        return 0;
    CPublicData* data = GetPublicData();
    CString base = data->GetUrl("kline", "news");
    if (base.IsEmpty())
        base = kDefaultNewsPage;
    CString codeParam = data->GetUrl("kline", "end");
    if (codeParam.IsEmpty())
        codeParam = kDefaultCodeParam;
    const CodeInfo& code = stockData->GetCode();
    // Copied by the array's full size, so the code needs no terminating zero; trailing blanks are
    // cut before it goes into the tip.
    CString codeText(code.code, static_cast<int>(sizeof code.code));
    codeText.TrimRight();
    tip->title = "";
    tip->text = NewsTipText(*news, InfoMarkerCategory(), base, codeParam, codeText,
                            g_colorScheme == kDarkStyleCommand);
    return 1;
}

BOOL CDrawTechKLine::OnMarkerDoubleClick(int x, int y, CUOView* view) {
    if (!indicator || !indicator->IsKLine() || stockData == nullptr || stockData->GetBars() == nullptr)
        return FALSE;
    // The index may lie outside the series, so it is checked before GetBarX and GetBar use it.
    const int index = IndexAtPoint(POINT{x, y}, TRUE);
    if (index < 0 || index >= stockData->GetCount())
        return FALSE;
    const CRect plot = graphics->GetChartRect();
    const int barX = static_cast<int>(GetBarX(index));
    if (InStrip(x, y, barX, plot.bottom - kBottomStrip, plot.bottom)) {
        // Only ex-rights marks count here. With a selection hint on bar 20 and an event on bar 18,
        // the tip describes the hint while the double click finds the event.
        const StockDay& bar = stockData->GetBar(MarkedBarNear(*stockData, index, bar_marks::kExRights));
        if (!(bar.markWord & bar_marks::kExRights) || BarInformationNode(bar, kExRightsNode) == nullptr ||
            view == nullptr)
            return FALSE;
        // The command carries no bar or date; the event found only decides whether it is sent.
        view->OnViewCommand(static_cast<int>(kFinanceDataCommand), nullptr);
        return TRUE;
    }
    if (InStrip(x, y, barX, plot.bottom - kMemoStripTop, plot.bottom - kBottomStrip)) {
        CUOBaseMainFrame* frame = GetCurrentMainFrame();
        // SendMessage returns after the window has handled the command, so the frame and its
        // window must exist before the call.
        if (!(stockData->GetBar(index).markWord & bar_marks::kMemo) || frame == nullptr ||
            frame->GetFrameWindow() == nullptr)
            return FALSE;
        ::SendMessage(frame->GetFrameWindow(), WM_COMMAND, kMemoCommand, 0);
        return TRUE;
    }
    if (!InStrip(x, y, barX, plot.top, plot.top + kTopStrip))
        return FALSE;
    const StockDay& bar = stockData->GetBar(MarkedBarNear(*stockData, index, bar_marks::kNews));
    // An unmarked fallback bar gives null here, and its nodes are not read.
    const auto* news = (bar.markWord & bar_marks::kNews)
                           ? static_cast<const BarNewsList*>(BarInformationNode(bar, kNewsNode))
                           : nullptr;
    return news != nullptr && !news->items.empty() && pane != nullptr;
}
