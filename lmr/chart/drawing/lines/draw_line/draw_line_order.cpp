/*
 * Keeps a price line, the price box at its right end and an external tool window in step on each
 * paint. DrawShape clips the line, draws it and records the piece in shownPiece; DrawLine clears
 * that field first and reads it afterwards to decide whether DrawPriceBox runs. DrawPriceBox then
 * places, commands or hides the tool according to the locked flag and the selection. The tool is
 * obtained through the view, which is handed the address of orderTool, and the destructor closes
 * it.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_order.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

constexpr COLORREF kPriceText = RGB(255, 0, 0);
constexpr COLORREF kStatusText = RGB(255, 255, 255);
// The tool window keeps this far from the figure's right edge.
constexpr int kToolRightGap = 200;
constexpr int kStatusGap = 3;
constexpr const char* kChartTextFont = "图形坐标刻度";

} // namespace

CDrawLRorovoziLine::CDrawLRorovoziLine(const RECT& rect, DrawLineHost* host) : CDrawLine(rect, host) {
    // GetSegment passes this style to the clipper, so the two open ends are what stretch a
    // rectangle of kWidth pixels across the chart.
    AddStyle(kLeftOpen | kRightOpen);
    LoadPenDefaults("RorovoziLine");
}

CDrawLRorovoziLine::~CDrawLRorovoziLine() {
    if (orderTool != nullptr) {
        CNotiFyBase* tool = orderTool;
        // Cleared before Close, so code that runs inside Close cannot reach the tool through this
        // line. The local pointer is not used afterwards, because a tool may delete itself there.
        orderTool = nullptr;
        tool->Close();
    }
}

void CDrawLRorovoziLine::Serialize(CArchive& /*ar*/) {
    // An order-entry line lives only as long as the chart: its file keeps the id alone.
}

CNotiFyBase* CDrawLRorovoziLine::GetOrderTool() {
    if (orderTool != nullptr)
        return orderTool;
    CUOView* view = host != nullptr ? host->GetView() : nullptr;
    if (view == nullptr)
        return nullptr;
    // The request lives on the stack, so its address holds good for the length of the call alone.
    // The result comes back through slot: orderTool is read again below and stays null when
    // nothing was stored in it.
    OrderToolRequest request;
    request.slot = &orderTool;
    request.line = this;
    request.figure = host->GetFigure();
    view->EditLineProperties({{LinePropertyTag::kTradeTool, &request, sizeof(request)}});
    return orderTool;
}

void CDrawLRorovoziLine::HideOrderTool() {
    HWND window = orderTool != nullptr ? orderTool->GetWindow() : nullptr;
    if (window != nullptr && ::IsWindowVisible(window))
        ::ShowWindow(window, SW_HIDE);
}

void CDrawLRorovoziLine::PlaceOrderTool() {
    HWND window = orderTool != nullptr && host != nullptr ? orderTool->GetWindow() : nullptr;
    if (window == nullptr)
        return;
    // The line's rectangle is copied because the conversion to screen coordinates must not move
    // m_rect itself.
    RECT figureRect{}, line = m_rect;
    host->GetFigure()->GetRect(&figureRect);
    CUOView* view = host->GetView();
    if (HWND owner = view != nullptr ? view->GetSafeHwnd() : nullptr; owner != nullptr) {
        ::ClientToScreen(owner, reinterpret_cast<POINT*>(&figureRect.left));
        ::ClientToScreen(owner, reinterpret_cast<POINT*>(&figureRect.right));
        ::ClientToScreen(owner, reinterpret_cast<POINT*>(&line.left));
    }
    RECT toolRect{};
    ::GetWindowRect(window, &toolRect);
    const int width = toolRect.right - toolRect.left;
    int x = line.left;
    // With a figure from 0 to 1000 and a tool 120 wide, a line at 90 gives x = 0 (90 - 120 < 0),
    // one at 300 keeps 300, and one at 750 gives 1000 - 120 - 200 = 680. The right limit is
    // applied last, so it wins when both apply.
    if (x - width < figureRect.left)
        x = figureRect.left;
    if (x + width > figureRect.right - kToolRightGap)
        x = figureRect.right - width - kToolRightGap;
    ::SetWindowPos(window, nullptr, x, line.top + 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    // Shown without activation, so a repaint does not take the keyboard focus away from the chart.
    if (!::IsWindowVisible(window))
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
}

POINT* CDrawLRorovoziLine::GetHandlePoint(POINT* out, int handle) {
    *out = handle == 1   ? POINT{m_rect.left, m_rect.top}
           : handle == 2 ? POINT{m_rect.right, m_rect.bottom}
                         : POINT{0, 0};
    return out;
}

HCURSOR CDrawLRorovoziLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

int CDrawLRorovoziLine::AdjustMoveRect(RECT* rect) {
    CDrawLLevelLine::KeepInChart(rect, host);
    return 1;
}

int CDrawLRorovoziLine::SetRect(const RECT& rect, CUOView* view) {
    return StoreMovedRect(rect, view, true);
}

BOOL CDrawLRorovoziLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (HasFlag(kLocked))
        return 0;
    AdjustMoveRect(&m_rect);
    // A negative handle is the body of the line. Dragging an end point changes nothing, so the
    // line moves as a whole.
    if (handle >= 0)
        return 0;
    // The release stores the full displacement since the press; the moves before it track the step
    // since the previous move.
    if (IsButtonRelease(view))
        return SetRect(MovedSincePress(x, y), view);
    return TrackTo(MovedSinceLastMove(x, y), view);
}

void CDrawLRorovoziLine::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    LinePropertyTags tags = BaseTags("RorovoziLine");
    tags.push_back({LinePropertyTag::kStyleWord, &m_style, sizeof(m_style)});
    view->EditLineProperties(tags);
}

CMathBreakLine CDrawLRorovoziLine::GetSegment(int /*index*/) {
    const DrawLineAnchors& s = GetDrawAnchors();
    return ClipSegmentToChart(s.first, s.second, GetStyle());
}

void CDrawLRorovoziLine::DrawLine(CDC* dc, const RECT& rect, int flag) {
    // Without this reset, a base pass that ends before DrawShape would leave the piece of an
    // earlier paint and the price box would be drawn for it.
    shownPiece = CMathBreakLine();
    CDrawLine::DrawLine(dc, rect, flag);
    if (!shownPiece.IsEmpty())
        DrawPriceBox(dc);
}

void CDrawLRorovoziLine::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty()) {
        HideOrderTool();
        return;
    }
    DrawSegment(dc, piece);
    shownPiece = piece;
}

void CDrawLRorovoziLine::DrawPriceBox(CDC* dc) {
    if (host == nullptr)
        return;
    const CGraphics* graphics = host->GetFigure()->GetGraphics();
    const CRect margins = graphics != nullptr ? graphics->GetAxisMargins() : CRect();
    const POINT end{shownPiece.ends.right, shownPiece.ends.bottom};
    // The axis margins serve as the box's size: a line ending at (700, 200) with a right margin of
    // 60 and a top margin of 16 gives 700 to 760 by 200 to 216. Without graphics both are zero and
    // the box is empty.
    priceBox = RECT{end.x, end.y, end.x + margins.right, end.y + margins.top};
    ScopedFont font(dc->m_hDC, FindChartFont(kChartTextFont));
    const int mode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&priceBox, kPriceBox);
    {
        ScopedTextColor text(dc->m_hDC, kPriceText);
        ::DrawText(dc->m_hDC, host->FormatPrice(GetDrawAnchors().first.y), -1, &priceBox,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    CUOView* view = host->GetView();
    // An unlocked line with a tool just has it placed. A locked line, or one whose host has no
    // view, takes the second branch, and without a tool neither runs.
    if (!HasFlag(kLocked) && orderTool != nullptr && view != nullptr) {
        PlaceOrderTool();
    } else if (orderTool != nullptr) {
        if (const char* status = orderTool->Command(0, nullptr); status != nullptr && *status != '\0') {
            RECT box{};
            host->GetFigure()->GetRect(&box);
            box.top = priceBox.bottom + kStatusGap;
            ScopedTextColor text(dc->m_hDC, kStatusText);
            ::DrawText(dc->m_hDC, status, -1, &box, DT_SINGLELINE);
        }
        if (host->IsCurrentLine(this)) {
            // The command goes first because PlaceOrderTool measures the window, and its width
            // decides where the tool fits.
            orderTool->Command(1, nullptr);
            PlaceOrderTool();
        } else {
            HideOrderTool();
        }
    }
    dc->SetBkMode(mode);
}
