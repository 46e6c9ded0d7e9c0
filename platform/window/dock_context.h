#pragma once
// The drag-and-dock context of a control bar that may dock: the bar calls it when the user presses
// on the bar (drag), on a floating bar's sizing border (resize) or double-clicks it (toggle). A drag
// runs a modal mouse loop that shows where the bar would go (a docked place or a floating frame),
// and on release docks or floats the bar; Esc, the right button or a lost capture leave it as it was.
// Ctrl forces floating, Shift flips the orientation. The bar owns its context.
#include "platform/base/geometry_classes.h"
#include "platform/window/drag_outline.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // A drag from the screen point pt.
    virtual void BeginDrag(CPoint pt);
    // A resize of a floating, dynamic-size bar by the sizing border nHitTest (HTLEFT ...).
    virtual void BeginResize(int nHitTest, CPoint pt);
    // A floating bar docks at its last docked place; a docked one floats at its last floating place.
    virtual void ToggleDocked();

    // The last point, and the outline last shown (to erase it).
    CPoint m_ptLast;
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;
    // Where the bar would go docked horizontally or vertically, and its floating frame for each;
    // while resizing: the requested and actual sizes, the actual frame and the frame's borders.
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
    CRect m_rectFrameDragVert;
    CControlBar* m_pBar = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    // The sides the bar may dock on (taken as a loop starts), the side it is over (0: floating), and
    // its alignment.
    DWORD m_dwDockStyle = 0;
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwStyle = 0;
    BOOL m_bFlip = FALSE;
    BOOL m_bForceFrame = FALSE;
    // What the loop draws over the other windows.
    platform::DragOutline m_outline;
    BOOL m_bDragging = FALSE;
    int m_nHitTest = 0;
    // The frame dock bar last dropped on and the bar's rectangle in it; the style and screen point
    // for floating again (x CW_USEDEFAULT: not yet).
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;

protected:
    BOOL EnterLoop();
    void EndLoop();
    // Reads messages until the button goes up (TRUE) or the loop is cancelled (FALSE).
    BOOL TrackLoop();
    void MoveDrag(CPoint pt);
    void StretchFrame(CPoint pt);
    // Docks the bar where the loop left it, or floats it; a dock context of its own may place it
    // otherwise.
    virtual void DropBar();
    void FinishResize();
    void DrawDragFrame(BOOL bRemoveRect);
    void OnDragKey(int nChar, BOOL bDown);
    // The side the dragged bar is over (a CBRS_ALIGN_ bit), 0 when it would float.
    DWORD FindDockSide();
    CDockBar* FindDockBar(DWORD dwOverDockStyle);
};
