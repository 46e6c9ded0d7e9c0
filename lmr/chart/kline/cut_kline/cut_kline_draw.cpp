// What the K-line pane draws around its figures: the time-axis labels under the last figure with the
// period box in its corner, and the latest-price line across the main figure with its price label.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// These four strings are lookup keys for the chart's font and colours, not text that is shown. The
// tick key also colours one edge of the period box's frame, and the text key the other.
const char* const kTimeAxisFont = "图元顶部标题";
const char* const kTimeAxisText = "日线纵坐标文本";
const char* const kTimeAxisTick = "图形边框线";
const char* const kPeriodBoxFill = "背景";
// Bit of option word 0 that LatestPriceY tests. With it off there is no line, no price label and
// no third button row.
constexpr DWORD kLatestPriceOption = 2;
constexpr int kTickLength = 5;
// A label as wide as a clock time keeps this much room after the previous one.
constexpr int kClockLabelRoom = 100;
constexpr int kLabelRoom = 4;
constexpr int kSideSettingsFolder = 50;
constexpr int kFoldedRowShift = 20;

// Measures with whatever font is selected into the DC, so select the label font before calling it;
// otherwise the label spacing is worked out for another font.
int TextWidth(CDC* dc, const char* text) {
    return TextExtentOf(dc->m_hDC, CString(text)).cx;
}

} // namespace

// The button rows are drawn before the title indent is set because their total width is that
// indent: the K-line figures of group 0 start their titles after the buttons.
void CCutTechAnalysis::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr)
        return;
    DrawTimeAxis(dc);
    SetGroupTitleIndent(0, DrawButtonRows(dc));
    DrawLatestPrice(dc);
}

void CCutTechAnalysis::DrawOverlay(CDC* dc, int flag) {
    // Only the pass onto the window: the cross and its labels are never part of the picture.
    if (dc == nullptr || flag != 1)
        return;
    // A missing view counts as a cursor that is not held. While the held style is set the cross is
    // left alone, yet the labels below are still measured and drawn.
    if (m_bCursorDirty && (m_view == nullptr || m_view->TestCutStyle(kCursorHeldStyle) == 0)) {
        EraseCursorCross();
        DrawCursorCross(dc, m_ptCursorMouse);
    }
    // A label whose place moved leaves its old place to the picture.
    const std::pair<const CString*, RECT*> labels[] = {{&m_tip.horizontal, &m_rcTimeLabel},
                                                       {&m_tip.vertical, &m_rcValueLabel}};
    for (int i = 0; i < 2; ++i) {
        RECT measured{};
        // A label that cannot be measured, such as one with empty text, asks for no repaint, and
        // neither does one whose measured place equals the stored one.
        if (MeasureCursorLabel(&measured, dc, m_ptCross, *labels[i].first, i == 0 ? 1 : 3) &&
            !::EqualRect(&measured, labels[i].second))
            RepaintRect(*labels[i].second);
    }
    DrawTipLabels(dc);
}

void CCutTechAnalysis::DrawTipLabels(CDC* dc) {
    // Past the active figure's limit the labels stay at the limit, and only with a value text.
    const bool atLimit = m_ptTipLimit.x > 0 && m_ptTipLimit.x < m_ptCursorMouse.x;
    // A limit of x = 0 means no limit. With a limit of 100 and the pointer at 300 both labels are
    // drawn at 100, but an empty value text drops the time label too.
    if (atLimit && m_tip.vertical.IsEmpty())
        return;
    const POINT point = atLimit ? m_ptTipLimit : m_ptCursorMouse;
    DrawCursorLabel(dc, point, m_tip.horizontal, 1);
    DrawCursorLabel(dc, point, m_tip.vertical, 3);
}

// Returns 0 for a group index out of range and 1 otherwise, even if the group holds no K-line
// figure; members of other kinds are skipped.
int CCutTechAnalysis::SetGroupTitleIndent(int group, int width) {
    if (group < 0 || group >= static_cast<int>(m_arGroups.size()))
        return 0;
    const CDragObjManager* members = m_arGroups[static_cast<size_t>(group)];
    for (int i = 0; i < members->GetCount(); ++i) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(members->GetObject(i)); figure != nullptr)
            figure->titleIndent = width;
    }
    return 1;
}

// Returns the width taken by the rows drawn, which Draw hands on as the title indent; 0 when the
// main figure or its graphics is missing.
int CCutTechAnalysis::DrawButtonRows(CDC* dc) {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || main->GetGraphics() == nullptr)
        return 0;
    RECT row = main->GetGraphics()->GetChartRect();
    // The row keeps the chart's left and right edges but starts at the pane's top, so the buttons
    // line up with the plot and not with the axis margins.
    row.top = m_rect.top;
    if (m_view == nullptr || m_view->SideViewsShown())
        return m_buttons1.Draw(dc, row);
    // With a side view folded away the first row steps left to leave the second its corner.
    OffsetRect(&row, -kFoldedRowShift, 0);
    const int first = m_buttons1.Draw(dc, row);
    // Undoes the shift, so the second row is right-aligned to the chart's true edge while the
    // first one ended 20 pixels short of it.
    OffsetRect(&row, kFoldedRowShift, 0);
    return first + m_buttons2.DrawRightAligned(dc, row);
}

// Empty without a last figure. For a figure of 0,0,800,600 without style 16 the bottom moves up to
// 598 and the box becomes 699,578,799,598.
RECT CCutTechAnalysis::GetPeriodBoxRect() const {
    if (m_pLastFigure == nullptr)
        return RECT{};
    RECT r{};
    m_pLastFigure->GetRect(&r);
    OffsetRect(&r, 0, -2);
    const CGraphics* graphics = m_pLastFigure->GetGraphics();
    if (graphics != nullptr && graphics->HasStyle(16)) {
        r.right = 100;
    } else {
        r.right -= 1;
        r.left = r.right - 100;
    }
    r.top = r.bottom - 20;
    return r;
}

void CCutTechAnalysis::DrawTimeAxis(CDC* dc) {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (m_pLastFigure == nullptr || main == nullptr)
        return;
    const CGraphics* lastGraphics = m_pLastFigure->GetGraphics();
    if (lastGraphics == nullptr)
        return;
    RECT l{};
    m_pLastFigure->GetRect(&l);
    const RECT lb = lastGraphics->GetAxisMargins();
    // The labels live in the last figure's bottom axis margin: with its bottom at 600 and a margin
    // of 20 the strip runs from 581 to 600.
    const RECT strip{l.left, l.bottom - lb.bottom + 1, l.right, l.bottom};
    ScopedFont font(dc->m_hDC, FindChartFont(kTimeAxisFont));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(ChartColor(kTimeAxisText));
    {
        const ColorProperty* tickEntry = FindChartColor(kTimeAxisTick);
        ScopedPen pen(dc->m_hDC, tickEntry != nullptr ? EntryPenStyle(*tickEntry) : PS_SOLID, 1,
                      ChartColor(kTimeAxisTick));
        const int w5 = TextWidth(dc, "12345");
        const int wt = TextWidth(dc, "00:00");
        const float barWidth = main->GetBarWidth();
        // Bars to skip after a label, about five digits wide: 30 pixels over bars of 4 gives 7.
        // Bars wider than the text would give 0, so the floor of 1 keeps the scan moving past the
        // bar just labelled.
        const int step = std::max(barWidth > 0 ? static_cast<int>(w5 / barWidth) : 1, 1);
        int first = main->GetFirstVisible();
        int end = main->GetVisibleEnd();
        // Bars dragged or zoomed off the left edge move the labels with them.
        const CDragObjManager* mainGroup = GetFirstGroup();
        const auto* leading =
            dynamic_cast<const CDrawTechKLine*>(mainGroup != nullptr ? mainGroup->GetFirstObject() : nullptr);
        if (leading != nullptr && leading->shiftBars != 0) {
            first += leading->shiftBars;
            end = leading->GetVisibleCount() + main->GetFirstVisible();
        }
        // Labels must end before the right axis margin, and earlier still by the width of the bars
        // the last figure is shifted by.
        const int rightLimit = strip.right - lb.right -
                               static_cast<int>(m_pLastFigure->GetBarWidth() * m_pLastFigure->shiftBars);
        // Start x of the previous label's text; -1 until one is drawn, so the first label needs no
        // gap.
        int last = -1;
        for (int i = first; i < end;) {
            CString text;
            // The label may belong to another bar than i, so the position and the next step both
            // go by the returned index. A negative index ends the axis.
            const int at = GetAxisLabel(i, &text);
            if (at < 0)
                break;
            const int x = static_cast<int>(main->GetBarX(at));
            if (x < 0)
                break;
            const int w = TextWidth(dc, text);
            // A clock label is recognised by its pixel width alone. With a width of 30 and the
            // last text at 102, a clock label needs x of at least 232, any other only 136.
            const int room = w == wt ? kClockLabelRoom : kLabelRoom;
            if (last == -1 || x - last >= w + room) {
                if (rightLimit <= x + w)
                    break;
                dc->MoveTo(x, strip.top);
                dc->LineTo(x, strip.top + kTickLength);
                ::TextOut(dc->m_hDC, x + 2, strip.top, text, text.GetLength());
                last = x + 2;
            }
            i = at + step;
        }
    }
    // Drawn after the labels so that its fill covers any text reaching into the corner. The box
    // sits under the left axis margin with style 16, otherwise under the right one.
    if (m_nPaneMode != 1) {
        RECT box = strip;
        if (lastGraphics->HasStyle(16)) {
            box.right = l.left + lb.left;
        } else {
            box.left = l.right - 1 - lb.right;
            box.right = l.right - 1;
        }
        dc->FillSolidRect(&box, ChartColor(kPeriodBoxFill));
        CString caption = m_strPeriodName + " ▲";
        ::DrawText(dc->m_hDC, caption, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        box.top -= 1;
        dc->Draw3dRect(&box, ChartColor(kTimeAxisTick), ChartColor(kTimeAxisText));
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// Writes the plain period name, without the arrow and frame of the box in DrawTimeAxis, then lays
// the pane out again once the DC's font, colour and mode are restored.
void CCutTechAnalysis::DrawPeriodText(CDC* dc) {
    if (dc == nullptr || m_pLastFigure == nullptr || m_nPaneMode == 1)
        return;
    const CGraphics* graphics = m_pLastFigure->GetGraphics();
    RECT box{};
    m_pLastFigure->GetRect(&box);
    OffsetRect(&box, 0, -2);
    UINT format = DT_SINGLELINE | DT_BOTTOM;
    if (graphics != nullptr && graphics->HasStyle(16)) {
        box.right = box.left + graphics->GetAxisMargins().left;
        format |= DT_CENTER;
    } else {
        box.right -= 1;
        format |= DT_RIGHT;
    }
    {
        ScopedFont font(dc->m_hDC, FindChartFont(kTimeAxisFont));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc->SetTextColor(ChartColor(kTimeAxisText));
        ::DrawText(dc->m_hDC, m_strPeriodName, -1, &box, format);
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
    }
    Layout(m_view, 0, nullptr);
}

// Returns -1 when there is no line to draw: option off, no main figure, no bars, or a close
// outside the scale. The price may already be written by then, so use it only with a y other than
// -1.
int CCutTechAnalysis::LatestPriceY(LONG* price) const {
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || !GetPublicData()->TestOptionBits(0, kLatestPriceOption))
        return -1;
    if (m_pMainData == nullptr || m_pMainData->GetCount() <= 0)
        return -1;
    *price = m_pMainData->GetBar(m_pMainData->GetCount() - 1).close;
    // The scale's two ends may come in either order, so they are sorted first. On a scale of 1000
    // to 1100 a last close of 1120 gives no line.
    const double low = std::min(main->valueMin, main->valueMax);
    const double high = std::max(main->valueMin, main->valueMax);
    if (*price < low || *price > high)
        return -1;
    return main->ValueToY(*price);
}

void CCutTechAnalysis::DrawLatestPrice(CDC* dc) {
    LONG price = 0;
    POINT point{0, LatestPriceY(&price)};
    if (point.y == -1)
        return;
    DrawValueLine(dc, point);
    char text[32] = {};
    const StockUserInfo* stock = GetStock();
    // Reading m_pMainData here relies on the -1 check above: LatestPriceY gives a y only when the
    // main data exists and has bars.
    const CodeInfo code = stock != nullptr ? stock->code : m_pMainData->GetCode();
    FormatLongValue(price, 0, GetCodePriceUnit(&code), static_cast<short>(GetDisplayDecimals(code)), text, 1,
                    sizeof(text));
    // Must come before DrawAxisLabel, so the stored place is given back to the picture before the
    // new label is painted.
    RepaintRect(m_rcAxisLabel);
    DrawAxisLabel(dc, point, text, m_bRightAxis ? 3 : 2);
    // The price label carries its own button row.
    m_buttons3.Draw(dc, m_rcAxisLabel);
}

// Leaves the button as it is in a multi-chart view, and in a view that has neither state 2 nor a
// split parent.
void CCutTechAnalysis::UpdateBigViewButton() {
    if (m_view == nullptr || m_pBigViewButton == nullptr || m_view->IsMultiChart())
        return;
    if (m_view->TestState(2) == 0 && !m_view->HasSplitParent())
        return;
    const CString file = GetUserPath(kSideSettingsFolder, 0) + "UserSeting.ini";
    // A missing setting counts as a shown panel.
    const auto shown = [&](const char* key) {
        CString value;
        return GetPublicData()->ReadSetting("综合界面", key, &value, file, CString()) ? std::atoi(value) : 1;
    };
    // One shown panel is enough for the enlarge button: with the first key stored as 0 and the
    // second missing, the second counts as 1 and the text is "20". Only two stored zeros give "21"
    // and the shrink tip.
    const bool sidePanels = shown("右小图") != 0 || shown("左侧报价") != 0;
    m_pBigViewButton->text1 = sidePanels ? "20" : "21";
    m_pBigViewButton->tip = sidePanels ? "放大视图" : "缩小视图";
}
