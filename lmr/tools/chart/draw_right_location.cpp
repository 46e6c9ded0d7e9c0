/*
 * Edits one anchor of a drawing line in a modal dialog, writing straight into the line's anchors.
 * ShowAnchorPointDialog hands over the line, host, view and click; on opening, the dialog picks
 * the anchor from the click and shows its date and price. The snap buttons, the step arrows and OK
 * then meet in Apply, which finds the bar by the anchor's date, changes the price or time, stores
 * the lines and redraws. m_secondAnchor decides which anchor Price and Time refer to, and
 * m_snapKind remembers how the price was last set.
 */
#include "lmr/tools/chart/draw_right_location.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cmath>
#include <cstdlib>

namespace {

// How far, in pixels, a click may lie from an anchor and still count as on it.
constexpr int kReach = 3;
// Date values from here up are in the minute form. A day value such as 20250105 has eight digits
// and stays below it.
constexpr DWORD kMinuteForm = 100000000;
// Names whose anchors are carried between periods one by one, and which accept a typed price even
// when no bar has the anchor's date.
constexpr const char* kShapeGroup[] = {"水平线", "矩形", "椭圆", "正方形", "预警线"};
// Names whose two anchors are kept at one price after a change.
constexpr const char* kLevelGroup[] = {"水平线", "水平射线", "垂直线", "十字线"};
constexpr const char* kLevelLine = "水平线";
constexpr const char* kTriangle = "三角形";

const platform::DialogResource locationTemplate(TerminalDialogTable(
    CDrawRightLocation::kTemplateId, "定位点", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 170, 70,
    {
        {0, "Static", "日 期", WS_VISIBLE, 8, 10, 24, 10},
        {CDrawRightLocation::kDate, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 36, 8,
         90, 12},
        {CDrawRightLocation::kStep, "msctls_updown32", "", WS_VISIBLE | UDS_ARROWKEYS, 126, 8, 10, 12},
        {0, "Static", "价 格", WS_VISIBLE, 8, 28, 24, 10},
        {CDrawRightLocation::kPrice, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 36, 26,
         90, 12},
        {CDrawRightLocation::kOpen, "Button", "开", WS_VISIBLE | WS_TABSTOP, 8, 48, 24, 14},
        {CDrawRightLocation::kHigh, "Button", "高", WS_VISIBLE | WS_TABSTOP, 36, 48, 24, 14},
        {CDrawRightLocation::kLow, "Button", "低", WS_VISIBLE | WS_TABSTOP, 64, 48, 24, 14},
        {CDrawRightLocation::kClose, "Button", "收", WS_VISIBLE | WS_TABSTOP, 92, 48, 24, 14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 126, 48, 36, 14},
    }));

template <size_t N> bool NamedOneOf(const CDrawLine* line, const char* const (&names)[N]) {
    for (const char* name : names)
        if (line->IsNamed(name))
            return true;
    return false;
}

bool InShapeGroup(const CDrawLine* line) {
    return NamedOneOf(line, kShapeGroup);
}

bool Near(int a, int b) {
    return std::abs(a - b) <= kReach;
}

// The default case serves kSnapClose. Apply checks that the kind is one of the four snaps before
// it calls this, so no other value ends up as the close.
LONG FieldOf(const StockDay& bar, int kind) {
    switch (kind) {
    case CDrawRightLocation::kSnapOpen:
        return bar.open;
    case CDrawRightLocation::kSnapHigh:
        return bar.high;
    case CDrawRightLocation::kSnapLow:
        return bar.low;
    default:
        return bar.close;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDrawRightLocation, CZovBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDrawRightLocation::kOpen, CDrawRightLocation::kClose,
                 &CDrawRightLocation::OnSnap)
ON_NOTIFY(UDN_DELTAPOS, CDrawRightLocation::kStep, &CDrawRightLocation::OnStep)
END_MESSAGE_MAP()

CDrawRightLocation::CDrawRightLocation() : CZovBaseDialog(kTemplateId, nullptr) {}

// The minute form packs years since 1990, month, day, hour and minute, two digits each: 3501050931
// gives 35 + 1990 = 2025, then 1, 5, 9 and 31. The day form is plain year, month, day.
CString CDrawRightLocation::FormatDate(DWORD date) {
    CString text;
    if (date >= kMinuteForm)
        text.Format("%d-%d-%d %d:%d", static_cast<int>(date / 100000000 + 1990),
                    static_cast<int>(date / 1000000 % 100), static_cast<int>(date / 10000 % 100),
                    static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
    else
        text.Format("%d-%d-%d", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                    static_cast<int>(date % 100));
    return text;
}

// Returns a reference into the line, so an assignment to Price() changes the drawing itself and
// not a copy held by the dialog.
double& CDrawRightLocation::Price() {
    return m_secondAnchor != 0 ? m_line->anchors.second.y : m_line->anchors.first.y;
}

double& CDrawRightLocation::Time() {
    return m_secondAnchor != 0 ? m_line->anchors.second.x : m_line->anchors.first.x;
}

// Reading the date can also move the anchors: if the line was drawn in another period, both are
// first rewritten in terms of the current one. Callers therefore read other anchor values after
// this call. Returns 0 without a host, or when the anchors need carrying and there is no figure.
DWORD CDrawRightLocation::AnchorDate() {
    if (m_host == nullptr)
        return 0;
    if (m_line->anchorPeriod != m_host->GetPeriod()) {
        // Anchors drawn in another period are carried over through where they show now.
        if (m_host->GetFigure() == nullptr)
            return 0;
        DrawLineAnchors& anchors = m_line->anchors;
        if (InShapeGroup(m_line) || m_line->IsNamed(kTriangle)) {
            // Each corner goes to pixels and back by itself, so it lands on the data point shown
            // at that place.
            for (CDoublePoint* anchor : {&anchors.first, &anchors.second}) {
                const POINT at = m_host->DataToPixel(*anchor);
                *anchor = m_host->PixelToData(at.x, at.y);
            }
        } else {
            int top = 0, bottom = 0;
            // The conversion writes to a copy, so the line keeps its anchors if ScreenToDataRect
            // fails.
            DrawLineAnchors carried = anchors;
            if (m_host->ScreenToDataRect(m_host->DataToScreenRect(anchors), &carried, &top, &bottom))
                anchors = carried;
        }
    }
    // Times are stored as doubles while bars carry whole dates, so the fraction is dropped before
    // the two are compared.
    return static_cast<DWORD>(std::trunc(Time()));
}

void CDrawRightLocation::ShowDate() {
    m_dateText = FormatDate(AnchorDate());
    SetDlgItemText(kDate, m_dateText);
}

// Builds the format from the number of decimals: 2 gives "%.2lf". A stored price of 12000 with a
// unit of 1000 then shows as "12.00". A unit of 0 counts as 1 here, which avoids dividing by zero.
void CDrawRightLocation::ShowPrice() {
    CString format;
    format.Format("%%.%dlf", m_priceDecimals);
    const double unit = m_priceUnit != 0 ? m_priceUnit : 1;
    m_priceText.Format(format, static_cast<double>(static_cast<float>(Price())) / unit);
    // Kept so that Apply can tell a price the user typed from the one the dialog put there.
    m_shownPriceText = m_priceText;
    SetDlgItemText(kPrice, m_priceText);
}

BOOL CDrawRightLocation::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_line == nullptr || m_host == nullptr)
        return TRUE;
    m_priceDecimals = m_host->GetPriceDecimals();
    m_priceUnit = m_host->GetPriceUnit();
    const POINT first = m_host->DataToPixel(m_line->anchors.first);
    const POINT second = m_host->DataToPixel(m_line->anchors.second);
    // A level line's anchors share one price, so closeness in y alone could not tell them apart.
    // The click must fall in the small box around the first anchor; anywhere else means the
    // second.
    if (m_line->IsNamed(kLevelLine)) {
        const bool onFirst = m_click.x >= first.x - kReach && m_click.x < first.x + kReach &&
                             m_click.y >= first.y - kReach && m_click.y < first.y + kReach;
        // The box includes its left and top edges but not its right and bottom ones: an offset of
        // -3 is inside, +3 is outside.
        m_secondAnchor = onFirst ? 0 : 1;
    } else if (Near(m_click.x, second.x) || Near(m_click.y, second.y)) {
        // For other lines closeness in x or in y is enough, and the second anchor is tried first,
        // so it wins when both are near. If neither is near, m_secondAnchor keeps its initial 1.
        m_secondAnchor = 1;
    } else if (Near(m_click.x, first.x) || Near(m_click.y, first.y)) {
        m_secondAnchor = 0;
    }
    // The date comes first because AnchorDate may carry the anchors over to this period, and the
    // price must be read from the result.
    ShowDate();
    ShowPrice();
    // On a trend figure stepping and snapping are turned off; the price box and OK stay usable.
    if (m_host->IsTrendFigure())
        for (UINT id : {kStep, kOpen, kHigh, kLow, kClose})
            GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

// Runs one action against the bar that carries the anchor's date. Without a line, a host, or a
// figure with its indicator and bars, it returns before changing a price or storing the line.
void CDrawRightLocation::Apply(int action) {
    if (m_line == nullptr || m_host == nullptr)
        return;
    double typed = 0;
    if (action == kTypedPrice) {
        GetDlgItemText(kPrice, m_priceText);
        // Pressing OK on an untouched price ends here, so the rounded text is not written back
        // over the exact stored value.
        if (m_priceText == m_shownPriceText)
            return;
        typed = std::atof(m_priceText) * m_priceUnit;
    }
    const DWORD date = AnchorDate();
    CDrawTechKLine* figure = m_host->GetFigure();
    if (figure == nullptr || figure->GetIndicator() == nullptr || figure->GetBars() == nullptr)
        return;
    const StockDay* bars = figure->GetBars();
    const int count = figure->dataCount;
    const double otherTime = m_secondAnchor != 0 ? m_line->anchors.first.x : m_line->anchors.second.x;
    // Taken after AnchorDate, since that call may have rewritten the other anchor too.
    const DWORD otherDate = static_cast<DWORD>(std::trunc(otherTime));
    bool matched = false;
    for (int i = 0; i < count; ++i) {
        if (bars[i].date != date)
            continue;
        if (action >= kSnapOpen && action <= kSnapClose) {
            Price() = FieldOf(bars[i], action);
            m_snapKind = action;
        } else if (action == kTypedPrice) {
            Price() = typed;
            m_snapKind = kTypedPrice;
        } else {
            const int direction = action == kPreviousBar ? -1 : 1;
            // At the first or last bar the target falls outside the range, and the step leaves the
            // anchor where it is.
            int target = i + direction;
            // A level line's two anchors keep to two bars.
            if (m_line->IsNamed(kLevelLine) && target >= 0 && target < count &&
                bars[target].date == otherDate)
                target += direction;
            if (target >= 0 && target < count) {
                Time() = bars[target].date;
                ShowDate();
                // After a snap the price follows the same field on the new bar: High on bar 6 and
                // then a step back gives the high of bar 5. After a typed price, or with no snap
                // yet, the step moves the time and keeps the price.
                if (m_snapKind >= kSnapOpen && m_snapKind <= kSnapClose)
                    Price() = FieldOf(bars[target], m_snapKind);
            }
        }
        ShowPrice();
        matched = true;
        break;
    }
    // With no bar to match, lines in the shape group still take the typed price, because their
    // price does not depend on a bar.
    if (!matched && action == kTypedPrice && InShapeGroup(m_line)) {
        Price() = typed;
        ShowPrice();
        m_snapKind = kTypedPrice;
    }
    // Editing the first anchor passes its price to the second. Editing the second passes on both
    // its price and its time, so the first lands on the same point.
    if (NamedOneOf(m_line, kLevelGroup)) {
        DrawLineAnchors& anchors = m_line->anchors;
        if (m_secondAnchor == 0) {
            anchors.second.y = anchors.first.y;
        } else {
            anchors.first.y = anchors.second.y;
            anchors.first.x = anchors.second.x;
        }
    }
    // A regression line fits the bars between its anchors again, so that what is stored and drawn
    // is the fit of the anchors just set.
    if (auto* regression = dynamic_cast<CDrawLRecursiveLine*>(m_line))
        regression->UpdateRegression();
    m_line->SaveLines();
    if (m_view != nullptr)
        m_view->RedrawObject(figure);
}

// Relies on the four button ids and the four snap actions running in the same order: kHigh is
// 10468 - 10467 + 1 = 2, which is kSnapHigh.
void CDrawRightLocation::OnSnap(UINT id) {
    Apply(static_cast<int>(id - kOpen) + kSnapOpen);
}

// A delta of 1 goes one bar back and -1 one bar forward; other deltas do nothing. The result of 0
// lets the up-down control accept the change.
void CDrawRightLocation::OnStep(NMHDR* header, LRESULT* result) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    if (step->iDelta == 1)
        Apply(kPreviousBar);
    else if (step->iDelta == -1)
        Apply(kNextBar);
    *result = 0;
}

// A typed price is applied here and not while typing. The dialog closes even if Apply had nothing
// to change.
void CDrawRightLocation::OnOK() {
    Apply(kTypedPrice);
    EndWithResult(IDOK);
}

// The pointers are set before DoModal because OnInitDialog reads them. The dialog only borrows
// them, so view, line and host must outlive the modal run.
void ShowAnchorPointDialog(CUOView* view, CDrawLine* line, POINT point, DrawLineHost* host) {
    CDrawRightLocation dialog;
    dialog.SetView(view);
    dialog.SetLine(line);
    dialog.SetClickPoint(point.x, point.y);
    dialog.SetHost(host);
    dialog.DoModal();
}
