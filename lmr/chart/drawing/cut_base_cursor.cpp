// The cross cursor of a pane: drawn with plain pens straight onto the window, erased by copying
// strips of the view's off-screen picture back, with its labels on the bottom and value axes.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_box.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <optional>

namespace {

// These names are lookup keys for the chart's colour and font tables, not display text. A colour
// key that finds no entry makes EntryPen fall back to the defaults of PenOf.
const char* const kCursorPenEntry = "移动光标线";
const char* const kAxisPenEntry = "图形边框线";
const char* const kLabelTextEntry = "日线纵坐标文本";
const char* const kLabelFont = "图元顶部标题";
const char* const kPriceLineEntry = "分时图, 价格线";
const char* const kAverageLineEntry = "均线";
const char* const kRisingEntry = "上涨";
const char* const kFallingEntry = "下跌";
// The label fills are fixed here and do not follow the colour table, unlike the cursor label's ink
// and the frame.
constexpr COLORREF kCursorLabelFill = RGB(0, 0, 160);
// The labels of a selected drawing line's anchors stand out from the cursor's.
constexpr COLORREF kAnchorLabelFill = RGB(18, 122, 199);
constexpr COLORREF kAnchorLabelText = RGB(255, 255, 255);
// How far a time label near the right edge turns back to the left.
constexpr int kTimeLabelTurn = 90;

// The initial values are what a line gets when its table entry is missing: solid, one pixel wide,
// mid grey.
struct PenOf {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = RGB(128, 128, 128);
};

// A width of 0 or less in the entry becomes 1, so callers can build strip widths from the result
// without testing it.
PenOf EntryPen(const char* name) {
    PenOf pen;
    if (const ColorProperty* entry = FindChartColor(name)) {
        pen.style = EntryPenStyle(*entry);
        pen.width = entry->width > 0 ? static_cast<int>(entry->width) : 1;
        pen.colour = entry->colour;
    }
    return pen;
}

// Right and bottom are exclusive, so a rectangle with equal edges is empty, and so is an inverted
// one.
bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Four lines along the inside of the box, so that the area remembered for it takes all of it back.
void FrameBox(CDC* dc, const RECT& box, int style, int width, COLORREF colour) {
    // LineTo leaves out its end point, hence the far edges are drawn at right - 1 and bottom - 1
    // while the lines run to right and bottom. A box from 10 to 30 gets its side lines on columns
    // 10 and 29.
    ScopedPen pen(dc->m_hDC, style, width, colour);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.left, box.bottom);
    dc->MoveTo(box.right - 1, box.top);
    dc->LineTo(box.right - 1, box.bottom);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.right, box.top);
    dc->MoveTo(box.left, box.bottom - 1);
    dc->LineTo(box.right, box.bottom - 1);
}

} // namespace

// The result is halved by EraseCursorCross and applied on both sides of the line. Pen width 1
// gives 3, half 1, so three pixels are copied; width 2 gives 4, half 2, so five are.
int CCutBase::CrossStripWidth() {
    return EntryPen(kCursorPenEntry).width + 2;
}

// Converts the caller's rectangle to device coordinates in place. After the call it no longer
// holds logical values, so a remembered area must be cleared or set anew before it is used again.
// An empty rectangle, or a pane without a view, leaves it unchanged.
void CCutBase::RepaintRect(RECT& rect) {
    if (IsEmptyRect(rect) || m_view == nullptr)
        return;
    m_view->LogicalToDeviceRect(&rect);
    m_view->RepaintFromPicture(rect);
}

// Needs both the main and the bottom figure, because the vertical line runs from the chart area of
// the first to that of the second. A coordinate of -1 leaves out the line that belongs to it. The
// point may come back changed, since DrawValueLine limits its y.
void CCutBase::DrawCursorCross(CDC* dc, POINT& point) {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (dc == nullptr || m_nCursorMode == 0 || main == nullptr || bottom == nullptr)
        return;
    const PenOf pen = EntryPen(kCursorPenEntry);
    ScopedPen select(dc->m_hDC, pen.style, pen.width, pen.colour);
    const RECT mm = AxisMarginsOf(main);
    const RECT bm = AxisMarginsOf(bottom);
    RECT b{};
    bottom->GetRect(&b);
    if (point.x != -1) {
        // Height taken by a box that does not float, when the vertical line passes strictly
        // between its sides. It is handed to DrawCursorColumn, so that a derived pane can leave
        // the box's part out.
        int skip = 0;
        RECT box{};
        if (m_pInfoBox != nullptr && !HasFloatingBox() && m_pInfoBox->GetRect(&box) != nullptr &&
            box.left < point.x && point.x < box.right)
            skip = box.bottom - box.top;
        // A result of 0 means the pane has not drawn the column itself, as in the base class, and
        // one unbroken line is drawn instead.
        if (DrawCursorColumn(dc, point, skip) == 0) {
            dc->MoveTo(point.x, m_rect.top + mm.top + 1);
            dc->LineTo(point.x, b.bottom - bm.bottom);
        }
    }
    DrawValueLine(dc, point);
}

// Unlike DrawCursorCross this does not look at the cursor mode, so the caller decides whether a
// line is wanted.
void CCutBase::DrawValueLine(CDC* dc, POINT& point) {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (dc == nullptr || point.y == -1 || main == nullptr || bottom == nullptr)
        return;
    RECT b{};
    bottom->GetRect(&b);
    // The limit is written back to the caller's point. With a figure bottom of 600, a y of 650
    // becomes 600 and the caller sees 600 as well.
    if (point.y > b.bottom)
        point.y = b.bottom;
    const PenOf pen = EntryPen(kCursorPenEntry);
    ScopedPen select(dc->m_hDC, pen.style, pen.width, pen.colour);
    dc->MoveTo(m_rect.left + AxisMarginsOf(main).left + 1, point.y);
    dc->LineTo(m_rect.right - AxisMarginsOf(bottom).right, point.y);
}

void CCutBase::MoveCursorCrossTo(int x, int y) {
    if (m_view == nullptr || m_view->GetWnd() == nullptr)
        return;
    CClientDC dc(m_view->GetWnd());
    m_view->PrepareDC(&dc, nullptr);
    // With an opaque background GDI would fill the gaps of a dashed or dotted pen with the
    // background colour.
    dc.SetBkMode(TRANSPARENT);
    // Must run before m_ptCursorMouse is overwritten, because that field is the only record of
    // where the old lines stand.
    EraseCursorCross();
    m_ptCursorMouse = POINT{x, y};
    // A copy is passed because drawing may limit y, and m_ptCursorMouse is to keep the pointer's
    // own position.
    POINT at{x, y};
    DrawCursorCross(&dc, at);
}

// Does nothing in cursor mode 0, so a cross that is up has to be erased before the mode is set to
// 0, or its lines stay on the window.
void CCutBase::EraseCursorCross() {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (m_nCursorMode == 0 || main == nullptr || bottom == nullptr)
        return;
    const RECT mm = AxisMarginsOf(main);
    RECT b{};
    bottom->GetRect(&b);
    int left = mm.left;
    int skip = 0;
    RECT box{};
    if (m_pInfoBox != nullptr && !HasFloatingBox() && (m_dwInfoBoxFlags & kBoxDocked) &&
        IsChartOption(kRightAxisLabels)) {
        left = 0;
        m_pInfoBox->GetRect(&box);
        if (box.left < m_ptCursorMouse.x && m_ptCursorMouse.x < box.right)
            skip = box.bottom - box.top;
    }
    const int half = CrossStripWidth() / 2;
    // The strip ends one past the last pixel. With y 200 and half 1 the row covers 199 up to but
    // not including 202, the line and one pixel on either side.
    if (m_ptCursorMouse.y != -1) {
        // A wide pen also reaches past the ends of its line.
        RECT row{left - half, m_ptCursorMouse.y - half, m_rect.right - mm.right + half,
                 m_ptCursorMouse.y + half + 1};
        RepaintRect(row);
    }
    const int x = m_ptCursorMouse.x;
    // The derived pane gets the first chance to restore the column, mirroring DrawCursorColumn.
    // Only a result of 0 leads to the full-height strip below.
    if (x != -1 && EraseCursorColumn(x - half, x + half + 1, skip) == 0) {
        RECT column{x - half, 0, x + half + 1, b.bottom - mm.top + half};
        RepaintRect(column);
    }
}

// The lines go first, then the labels. m_ptCursorMouse keeps its value; only m_ptCross is
// forgotten.
int CCutBase::HideCursor() {
    EraseCursorCross();
    ClearCrossLabels();
    return 1;
}

// m_rcAxisLabel is left alone, because the label of a fixed value does not belong to the cross.
void CCutBase::ClearCrossLabels() {
    m_ptCross = POINT{-1, -1};
    RepaintRect(m_rcTimeLabel);
    RepaintRect(m_rcValueLabel);
    // RepaintRect has turned both areas into device coordinates, so they are emptied here. It also
    // makes a second call harmless, as empty areas are skipped.
    m_rcTimeLabel = RECT{};
    m_rcValueLabel = RECT{};
    // Either tip may be null, as a pane need not carry them.
    for (CDrawTip* tip : {m_pTimeTip, m_pValueTip}) {
        if (tip != nullptr)
            tip->SetTipText(CString());
    }
}

// Without a view there is nothing to convert with, and the point returned is still in screen
// coordinates.
POINT CCutBase::PointerInView() const {
    POINT point{};
    ::GetCursorPos(&point);
    if (m_view == nullptr)
        return point;
    if (HWND window = m_view->GetSafeHwnd())
        ::ScreenToClient(window, &point);
    m_view->DeviceToLogicalPoint(&point);
    return point;
}

// Returns 0 both when the pointer is still inside and when the pane lacks a view window or a
// figure. Only a cursor that was really hidden gives 1.
int CCutBase::HideCursorIfOutside() {
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr || GetMainFigure() == nullptr ||
        GetBottomFigure() == nullptr)
        return 0;
    const POINT point = PointerInView();
    const RECT area = GetCursorRect();
    // Right and bottom edges count as outside: in an area from 0 to 800, x 799 keeps the cursor
    // and x 800 hides it.
    if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom)
        return 0;
    return HideCursor();
}

// Measures the text first, then places, fills, writes and frames the box. The area covered is
// remembered so that ClearCrossLabels can restore it. Kinds 1 and 5 share m_rcTimeLabel, and kinds
// 3 and 6 share m_rcValueLabel, so each field holds the label drawn last.
void CCutBase::DrawCursorLabel(CDC* dc, POINT point, const CString& text, int kind) {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (dc == nullptr || text.IsEmpty() || main == nullptr || bottom == nullptr ||
        (kind != 1 && kind != 3 && kind != 5 && kind != 6))
        return;
    RECT b{};
    bottom->GetRect(&b);
    const RECT bm = AxisMarginsOf(bottom);
    ScopedFont font(dc->m_hDC, FindChartFont(kLabelFont));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const bool time = kind == 1 || kind == 5;
    const bool anchor = kind == 5 || kind == 6;
    // A K-line pane without its right value axis shows an anchor's price on the left one.
    const bool leftAxis = kind == 6 && !ShowsRightValueAxis();
    // Only a starting box. The measuring call below draws nothing; it shrinks the box to the text,
    // so the width of 500 is just ample room for a time.
    RECT box{};
    if (kind == 1)
        box = RECT{point.x, b.bottom - bm.bottom, point.x + 500, b.bottom - 2};
    else if (kind == 5)
        box = RECT{point.x, b.bottom - bm.bottom + 1, point.x + 500, b.bottom};
    else if (leftAxis)
        box = RECT{b.left, point.y, b.left + bm.left, b.bottom};
    else
        box = RECT{b.right - bm.right, point.y, b.right - 2, b.bottom};
    ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE | (leftAxis ? DT_RIGHT : 0));
    UINT format = DT_SINGLELINE;
    RECT textBox = box;
    if (time) {
        // A time that would run into the right margin is turned to the left of the point. With the
        // chart area ending at 740, a point at 700 and a text 80 wide, 780 is too far, so the box
        // becomes 620 to 700 before it is widened.
        if (b.right - bm.right < box.right) {
            const int width = box.right - box.left;
            box.right = point.x;
            box.left = point.x - width;
        }
        if (kind == 1) {
            InflateRect(&box, 2, 0);
            textBox = box;
            format |= DT_CENTER;
            m_rcTimeLabel = RECT{box.left - 2, box.top, box.right + 2, box.bottom};
        } else {
            InflateRect(&box, 2, 2);
            textBox = box;
            OffsetRect(&textBox, 0, 2);
            format |= DT_CENTER | DT_VCENTER;
            // The text box lies two pixels lower than the filled box, so the remembered area is
            // built from it and widened by two, which covers both.
            m_rcTimeLabel = textBox;
            InflateRect(&m_rcTimeLabel, 2, 2);
        }
    } else if (leftAxis) {
        // Only the height of the measurement is kept; the label fills the whole width of the left
        // margin, with the text against the chart.
        box.left = b.left;
        box.right = b.left + bm.left;
        textBox = box;
        format |= DT_RIGHT;
        m_rcValueLabel = RECT{box.left, box.top - 2, box.right, box.bottom + 2};
    } else {
        box.right = b.right - 2;
        textBox = box;
        textBox.left += 2;
        m_rcValueLabel = RECT{box.left, box.top - 2, box.right, box.bottom + 2};
    }
    // The fill has to come before the text and the frame, which are drawn over it.
    dc->FillSolidRect(&box, anchor ? kAnchorLabelFill : kCursorLabelFill);
    {
        ScopedTextColor colour(dc->m_hDC, anchor ? kAnchorLabelText : ChartColor(kLabelTextEntry));
        ::DrawText(dc->m_hDC, text, -1, &textBox, format);
    }
    const PenOf axis = EntryPen(kAxisPenEntry);
    FrameBox(dc, box, axis.style, axis.width, axis.colour);
    dc->SetBkMode(oldMode);
}

// Kind 3 stays on one line in the right margin. For other kinds kRightAxisLabels and the strip
// style choose the side and alignment, and the text may wrap. A coordinate of -1 draws nothing and
// leaves m_rcAxisLabel as it was.
void CCutBase::DrawAxisLabel(CDC* dc, POINT point, const CString& text, int kind) {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (dc == nullptr || text.IsEmpty() || point.x == -1 || point.y == -1 || main == nullptr ||
        bottom == nullptr)
        return;
    RECT b{};
    bottom->GetRect(&b);
    const RECT bm = AxisMarginsOf(bottom);
    ScopedFont font(dc->m_hDC, FindChartFont(kLabelFont));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF ink = ChartColor(kLabelTextEntry);
    const bool strip = (m_dwInfoBoxFlags & kBoxStrip) != 0;
    RECT box{};
    RECT textBox{};
    UINT format = DT_SINGLELINE;
    if (kind == 3) {
        box = RECT{b.right - bm.right, point.y, b.right - 2, b.bottom};
        ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_SINGLELINE);
        // The measurement shrank the box to the text; the right edge is set back so that the label
        // fills the margin up to two pixels from the figure's edge.
        box.right = b.right - 2;
        textBox = RECT{box.left - 1, box.top, box.right, box.bottom};
        m_rcAxisLabel = RECT{box.left, box.top - 2, box.right, box.bottom + 2};
    } else {
        if (IsChartOption(kRightAxisLabels)) {
            box = RECT{b.right - bm.right, point.y, b.right, b.bottom};
            ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_WORDBREAK);
            box.right = b.right;
            format = strip ? DT_WORDBREAK : DT_WORDBREAK | DT_RIGHT;
        } else if (strip) {
            box = RECT{b.left, point.y, b.left + bm.left, b.bottom};
            ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_WORDBREAK);
            box.right = b.left + bm.left - 1;
            format = DT_WORDBREAK | DT_RIGHT;
        } else {
            // Without a right axis the label sits just inside the chart.
            box = RECT{b.left, point.y, b.left + bm.left, b.bottom};
            ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_WORDBREAK);
            // The box was measured at the left margin and is now moved past it with its width
            // kept. With a left edge of 0, a margin of 60 and a text 45 wide it spans 60 to 105,
            // and 110 after the five pixels added below.
            const int width = box.right - box.left;
            box.left = b.left + bm.left;
            box.right = box.left + width;
            format = DT_WORDBREAK;
        }
        box.right += 5;
        textBox = RECT{box.left + 2, box.top, box.right, box.bottom};
        m_rcAxisLabel = strip ? RECT{box.left, box.top - 2, box.right, box.bottom + 2}
                              : RECT{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    }
    dc->FillSolidRect(&box, kCursorLabelFill);
    {
        ScopedTextColor colour(dc->m_hDC, ink);
        ::DrawText(dc->m_hDC, text, -1, &textBox, format);
    }
    const PenOf axis = EntryPen(kAxisPenEntry);
    FrameBox(dc, box, axis.style, axis.width, ink);
    dc->SetBkMode(oldMode);
}

// On a result of 0 the caller's rectangle is not touched.
int CCutBase::MeasureCursorLabel(RECT* out, CDC* dc, POINT point, const CString& text, int kind) {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (out == nullptr || dc == nullptr || text.IsEmpty() || main == nullptr || bottom == nullptr ||
        (kind != 1 && kind != 3))
        return 0;
    RECT b{};
    bottom->GetRect(&b);
    const RECT bm = AxisMarginsOf(bottom);
    ScopedFont font(dc->m_hDC, FindChartFont(kLabelFont));
    if (kind == 1) {
        // A label that would run past the right edge starts further left.
        const int start = b.right < point.x + kTimeLabelTurn ? point.x - kTimeLabelTurn : point.x;
        // The start is 90 further left only when the point plus 90 passes the figure's right edge.
        // At an edge of 800, x 710 stays as it is, while x 730 starts at 640.
        RECT box{start, b.bottom - bm.bottom + 1, point.x + 500, b.bottom};
        ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_SINGLELINE);
        *out = RECT{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
        return 1;
    }
    // For a value only the measured height counts, as the area always reaches the figure's right
    // edge. A text 14 high at y 200 gives 198 to 216.
    RECT box{b.right - bm.right, point.y, b.right, b.bottom};
    ::DrawText(dc->m_hDC, text, -1, &box, DT_CALCRECT | DT_SINGLELINE);
    *out = RECT{box.left, box.top - 2, b.right, box.bottom + 2};
    return 1;
}

void CCutBase::DrawMarker(CDC* dc, POINT point, int kind, int up) {
    if (dc == nullptr || kind < 1 || kind > 3)
        return;
    const int radius = kind == 3 ? 4 : 5;
    const RECT square{point.x - radius, point.y - radius, point.x + radius, point.y + radius};
    const PenOf axis = EntryPen(kAxisPenEntry);
    const char* const sideEntry = up == 1 ? kRisingEntry : kFallingEntry;
    ScopedPen pen(dc->m_hDC, axis.style, axis.width, kind == 3 ? ChartColor(sideEntry) : axis.colour);
    // Declared outside the branch so that the brush stays selected until FillPath; left empty, the
    // fill uses the brush the caller selected.
    std::optional<ScopedBrush> fill;
    // Indexed by kind - 1, which the range test at the top keeps between 0 and 2.
    RECT* remembered[] = {&m_rcMarker1, &m_rcMarker2, &m_rcMarker3};
    // Kind 3 without a side has no colour of its own and leaves no area to restore.
    if (kind != 3 || up != -1) {
        const char* const fillEntry = kind == 1 ? kPriceLineEntry : kind == 2 ? kAverageLineEntry : sideEntry;
        fill.emplace(dc->m_hDC, ChartColor(fillEntry));
        *remembered[kind - 1] = square;
    }
    // The ellipse is recorded as a path and then filled with the brush selected at that moment.
    dc->BeginPath();
    dc->Ellipse(&square);
    dc->EndPath();
    dc->FillPath();
}

// An empty rectangle means that no new place is given. A strip box is shown whatever the caller
// asks, and is never moved here.
void CCutBase::ShowInfoBox(BOOL show, const RECT& rect) {
    if (m_pInfoBox == nullptr)
        return;
    if (HasFloatingBox())
        show = TRUE;
    CUOMinuteFigure* main = GetMainFigure();
    RECT current{};
    m_pInfoBox->GetRect(&current);
    // The box keeps its own height; a given rectangle decides only its top and its sides.
    const int height = current.bottom - current.top;
    if (!IsEmptyRect(rect) && !HasFloatingBox()) {
        RECT placed = rect;
        if ((m_dwInfoBoxFlags & kBoxDocked) && main != nullptr) {
            if (IsChartOption(kRightAxisLabels))
                placed.right = placed.left + AxisMarginsOf(main).right;
        } else if (m_dwInfoBoxFlags & kBoxDocked) {
            // Without a main figure there is no axis margin to take the width from, so a fixed
            // band at the right is used: a right edge of 800 gives 730 to 799.
            placed.left = rect.right - 70;
            placed.right = rect.right - 1;
        }
        placed.bottom = placed.top + height;
        m_pInfoBox->SetRect(placed, m_view);
    }
    // A docked box that is still hidden is set against the main figure's right edge before its
    // visibility changes. With that edge at 800, a box 60 by 200 and a top margin of 20, it lands
    // at 740, 20, 800, 220.
    if ((m_dwInfoBoxFlags & kBoxDocked) && !HasFloatingBox() && main != nullptr &&
        IsChartOption(kRightAxisLabels) && !m_pInfoBox->IsVisible()) {
        RECT m{};
        main->GetRect(&m);
        const int width = current.right - current.left;
        const int top = AxisMarginsOf(main).top;
        const RECT docked{m.right - width, top, m.right, top + height};
        if (!::EqualRect(&docked, &current))
            m_pInfoBox->SetRect(docked, m_view);
    }
    m_pInfoBox->SetVisibleByte(show ? 1 : 0);
}

void CCutBase::UpdateInfoBox(const CStringArray& rows, DWORD boxFlags, CUOView* view) {
    if (!HasFloatingBox() && !IsChartOption(kCrossOption))
        return;
    // Flags of 0 mean that the present style stays. Other flags replace an existing box only when
    // a view is given.
    if (m_pInfoBox == nullptr || (view != nullptr && boxFlags != 0 && boxFlags != m_dwInfoBoxFlags)) {
        if (m_pInfoBox != nullptr) {
            // The view has to let go of the box before it is deleted, or it would be left with a
            // pointer to freed memory.
            if (m_view != nullptr)
                m_view->RemoveObject(m_pInfoBox);
            delete m_pInfoBox;
            m_pInfoBox = nullptr;
        }
        // Stored before the pane is attached again, so that whatever is built there already finds
        // the new style. Without a view the style is just kept for later.
        if (boxFlags != 0)
            m_dwInfoBoxFlags = boxFlags;
        if (view != nullptr) {
            // This empties the view of everything, so the pane adds itself again and its figures
            // are arranged anew in the unchanged rectangle.
            view->RemoveAllObjects();
            AttachToView(view, TRUE);
            ArrangeFigures(m_rect, view, 0);
        }
    }
    if (m_pInfoBox == nullptr)
        return;
    if (view != nullptr) {
        // The empty rectangle leaves the box where it is, apart from docking a hidden one; the
        // cursor mode decides whether it shows.
        ShowInfoBox(m_nCursorMode != 0, RECT{});
        m_pInfoBox->Update(rows, view, nullptr);
        return;
    }
    if (m_view == nullptr || m_view->GetWnd() == nullptr)
        return;
    // On this path the rows are not used: the box draws the content it already has.
    CClientDC dc(m_view->GetWnd());
    m_view->PrepareDC(&dc, nullptr);
    m_pInfoBox->Draw(&dc, m_view);
}
