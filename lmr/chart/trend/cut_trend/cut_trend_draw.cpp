// What the trend pane draws over its figures: the caption of the small pane, the title buttons, the
// latest-price line with its label, and in the overlay pass the cross cursor.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"

namespace {

// Paints the trend pane in two passes. Draw puts down the caption, the button rows and the
// latest-price line with its label; DrawOverlay adds whatever follows the pointer. Both work from
// state filled elsewhere: the minute series with its filled count, the cross position and the
// cursor label texts. The two figure accessors hand out the pane's own pointers, which may be
// null.
constexpr DWORD kTrendDrawCaptionHidden = 0x1000000;
constexpr int kTrendDrawButtonShift = 50;
constexpr int kTrendDrawNarrowButtonShift = 30;
constexpr int kTrendDrawRightRowShift = 20;
constexpr int kTrendDrawRightRowIndent = 5;

} // namespace

void CCutStockTrend::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || trendFigure == nullptr)
        return;
    CGraphics* graphics = trendFigure->GetGraphics();
    // A non-empty caption is needed to get in here, even for the style that rebuilds its text from
    // the stock's code and name just below.
    if (HasStyle(TrendStyleSmall) && !HasStyle(TrendStyleHistory) &&
        (m_view == nullptr || m_view->TestState(kTrendDrawCaptionHidden) == 0) && !dateCaption.IsEmpty()) {
        if (HasStyle(TrendStyleDateCaption)) {
            StockUserInfo* stock = GetStock();
            CString code;
            if (stock != nullptr)
                GetPublicData()->GetCodeText(code, &stock->code);
            dateCaption = stock != nullptr ? code + "-" + stock->GetName() : CString();
        }
        CToptextType caption;
        caption.text = dateCaption;
        caption.color = ChartColor("名称文本");
        graphics->BeginDraw(dc);
        graphics->DrawTitleItems({&caption});
        graphics->EndDraw();
    }
    if (!HasStyle(kNoButtonStyles)) {
        CRect r(graphics->GetChartRect());
        // The buttons are as wide as the chart area but as high as the whole pane.
        r.top = m_rect.top;
        r.bottom = m_rect.bottom;
        const bool leftView = m_view != nullptr && (m_view->TestState(2) != 0 || m_view->HasSplitParent());
        if (leftView) {
            CRect first = r;
            first.OffsetRect(kTrendDrawNarrowButtonShift, 0);
            m_buttons1.Draw(dc, first);
            CRect second = first;
            second.OffsetRect(kTrendDrawRightRowShift, 0);
            // Against r, the second row's left edge ends up 30 + 20 + 5 = 55 to the right and its
            // right edge 30 + 20 = 50.
            second.left += kTrendDrawRightRowIndent;
            m_buttons2.DrawRightAligned(dc, second);
        } else {
            CRect first = r;
            first.OffsetRect(kTrendDrawButtonShift, 0);
            m_buttons1.Draw(dc, first);
        }
    }
    // This leaves only after the caption and buttons are drawn, so a pane without minutes still
    // shows both.
    if (CGraphics::GetAxisOption() == 0 || filledCount < 1 || minutes.empty())
        return;
    const int i = filledCount - 1;
    const LONG price = minutes[static_cast<size_t>(i)].price;
    POINT point{0, trendFigure->ValueToY(price)};
    DrawValueLine(dc, point);
    const StockUserInfo* stock = GetStock();
    // With a single filled minute i is 0: the line is drawn but gets no label.
    if (stock == nullptr || i <= 0 || GetCurrentMainFrame(m_view) == nullptr)
        return;
    char text[32] = {};
    FormatLongValue(price, 0, GetCodePriceUnit(&stock->code), static_cast<short>(GetCodeDecimals(&stock->code)), text, 1,
                    sizeof(text));
    RepaintRect(m_rcAxisLabel);
    DrawCursorLabel(dc, point, text, 3);
    m_buttons3.Draw(dc, m_rcAxisLabel);
}

void CCutStockTrend::DrawOverlay(CDC* dc, int) {
    if (dc == nullptr)
        return;
    // Without a cursor, or with a negative coordinate, only the mark on the last point is drawn.
    if (m_nCursorMode == 0 || m_ptCross.x < 0 || m_ptCross.y < 0) {
        DrawLastPointMark(dc);
        return;
    }
    // The old cross has to go before the new one is drawn, and the labels come last so that they
    // lie over the lines.
    EraseCursorCross();
    DrawCursorCross(dc, m_ptCross);
    DrawCursorMarks(dc, m_ptCross);
    DrawCursorLabel(dc, m_ptCross, cursorTimeLabel, 1);
    DrawCursorLabel(dc, m_ptCross, cursorValueLabel, 3);
}

CUOMinuteFigure* CCutStockTrend::GetMainFigure() {
    return trendFigure;
}

CUOMinuteFigure* CCutStockTrend::GetBottomFigure() {
    return mainVolumeFigure;
}
