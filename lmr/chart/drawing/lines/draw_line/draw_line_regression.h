#pragma once
// Least-squares lines over the closes of the bars between two anchors of a K-line figure: the
// fitted line; the strip with an upper line through the highest high above it and a lower line
// through the lowest low below it; and the channel, whose outer lines run on to the chart's edge.
// The fit runs when the placement ends and after every move, so the tool always shows the
// regression of the bars between its anchor times; a figure without bars (intraday) keeps the
// segment as drawn.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

class CDrawLRecursiveLine : public CDrawLine {
public:
    static constexpr int kToolId = 30140;
    CDrawLRecursiveLine(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawLine::OnKeyDown;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    void BeginTrack(int x, int y, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    // The end of the placement: the anchors in time order, then the fit.
    void OnPlacementDone() override;

    // Stores a moved rectangle as the anchors; 0 when nothing changed or it has no place.
    virtual int SetRect(const RECT& rect, CUOView* view);
    virtual void UpdateRegression();

    // The fitted line as last computed, and its copy at the start of a drag.
    DrawLineAnchors fitted;
    DrawLineAnchors fittedTrack;

protected:
    CDrawLRecursiveLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey);
    // The fit of the closes between the anchors' bars: the anchors' prices become the fitted values
    // at their bars. False when no fit was made (no bars, one bar, or closes on one bar position).
    bool ComputeRegression(int* first, int* last, double* slope, double* intercept);
    const DrawLineAnchors& ShownFitted() const { return HasFlag(kPreview) ? fittedTrack : fitted; }

    const char* key;
};

class CDrawLRecursiveStrip : public CDrawLRecursiveLine {
public:
    static constexpr int kToolId = 30141;
    CDrawLRecursiveStrip(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return 3; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    void BeginTrack(int x, int y, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    int SetRect(const RECT& rect, CUOView* view) override;
    void UpdateRegression() override;

    // The fitted value at bar j.
    static double ValueAt(double slope, int j, int first, double intercept) {
        return (j - first) * slope + intercept;
    }

    double upperDistance = 0;
    double lowerDistance = 0;
    DrawLineAnchors upper;
    DrawLineAnchors lower;
    DrawLineAnchors upperTrack;
    DrawLineAnchors lowerTrack;

protected:
    CDrawLRecursiveStrip(const RECT& rect, DrawLineHost* host, const char* defaultsKey);
    // The open ends of the outer lines.
    virtual DWORD BandStyle() { return 0; }
};

class CDrawLRecursiveChunnel : public CDrawLRecursiveStrip {
public:
    static constexpr int kToolId = 30142;
    CDrawLRecursiveChunnel(const RECT& rect, DrawLineHost* host);

protected:
    DWORD BandStyle() override { return GetStyle(); }
};
