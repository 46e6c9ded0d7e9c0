#pragma once
// The order-entry line: a horizontal line across the chart at the price an order is to be entered,
// with a price box at its right end and the bridge's order tool window kept beside it. A line made
// from a stored order record is locked: it cannot be moved and shows the tool's status text. The
// lines file keeps only its tool id, so order-entry lines are not restored from it.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

class CNotiFyBase;

class CDrawLRorovoziLine : public CDrawLine {
public:
    // The width of the line's rectangle.
    static constexpr int kWidth = 25;
    static constexpr COLORREF kPriceBox = 0xEFF7F0;
    CDrawLRorovoziLine(const RECT& rect, DrawLineHost* host);
    ~CDrawLRorovoziLine() override;
    CDrawLRorovoziLine(const CDrawLRorovoziLine&) = delete;
    CDrawLRorovoziLine& operator=(const CDrawLRorovoziLine&) = delete;

    void Serialize(CArchive& ar) override;
    int SetRect(const RECT& rect, CUOView* view);
    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    int AdjustMoveRect(RECT* rect) override;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

    // The bound tool, made through the view on first use; null without a view, a figure or a bridge.
    CNotiFyBase* GetOrderTool();
    // Moves the tool window beside the line and shows it.
    void PlaceOrderTool();
    // The price box at the right end of the line as last drawn.
    RECT priceBox{0, 0, 0, 0};

    CNotiFyBase* orderTool = nullptr;

private:
    void HideOrderTool();
    // The price box at the line's right end (over the value axis, outside the chart's clip), then
    // the tool: placed beside a free line, or for a locked one its status text and, while selected,
    // its placed-order layout.
    void DrawPriceBox(CDC* dc);

    // The piece drawn by the last pass, empty when the line was not drawn.
    CMathBreakLine shownPiece;
};
