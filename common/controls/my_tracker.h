#pragma once
// The screen-capture dialog's rectangle tracker: the selected area as a rectangle with eight
// square handles, moved by dragging its inside and sized by dragging a handle. The tracking loop
// dispatches every message it takes, so the window keeps painting: the window draws the tracker
// with Draw in its own painting, and the tracker asks it to redraw as the rectangle changes.
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CDC;
class CWnd;

class CMyTracker {
public:
    enum Style : UINT {
        solidLine = 0x01,
        dottedLine = 0x02,
        hatchedBorder = 0x04,
        handlesInside = 0x08,
        handlesOutside = 0x10,
        hatchInside = 0x20,
        // Outside handles centred on the rectangle's edge.
        handlesCentred = 0x40,
    };
    // Hit codes.
    enum Hit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight,
        hitBottomRight,
        hitBottomLeft,
        hitTop,
        hitRight,
        hitBottom,
        hitLeft,
        hitMiddle,
    };

    // Style 0, handles of 4 pixels, a least size of two handles.
    CMyTracker();
    virtual ~CMyTracker() = default;

    void SetColor(COLORREF colour) { m_colour = colour; }
    void Draw(CDC* dc) const;
    int HitTest(CPoint point) const;
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
    // Tracks the handle under the point until the left button is released (TRUE when the rectangle
    // changed); Esc or the right button put it back and answer FALSE.
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);

    virtual void DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd);
    virtual void AdjustRect(int handle, LPRECT rect);
    virtual void OnChangedRect(const CRect& old) { (void)old; }
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(LPCRECT rect = nullptr) const;

    // The handle's square in the window's client coordinates.
    CRect GetHandleRect(int handle) const;
    // The normalised rectangle grown by what its frame and outside handles take.
    CRect GetTrueRect() const;

    UINT m_nStyle = 0;
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize = 4;
    COLORREF m_colour = 0;
    BOOL m_bAllowInvert = FALSE;

private:
    int HandleHitTest(CPoint point) const;
    // A handle of an inverted rectangle plays the part of its mirror.
    int NormalizeHit(int handle) const;
    bool TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo);
};
