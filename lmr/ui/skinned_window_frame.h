#pragma once
// What the program's borderless skinned windows (the floating quote windows and the mini window)
// share: their edges and corners size them, a press on their body moves them as a caption would,
// and their images are the scheme's skin pictures stretched into a box.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CDC;
class CWnd;

// The sizing hit code of a screen point against the window rectangle: the edges 3 pixels in, the
// corners 10 pixels in (the top-right corner topRightReach pixels in); 0 for the body.
UINT SkinnedBorderHit(const CPoint& point, const CRect& window, int topRightReach);
// Starts the system's sizing loop for a sizing hit code; false for any other code.
bool StartSkinnedBorderSizing(CWnd* window, UINT hit, const CPoint& screen);
// Keeps a rectangle being sized by the edge within the limits, the opposite edges staying put.
void ClampSizingRect(UINT edge, RECT* rect, SIZE minimum, SIZE maximum);
// Moves the window as if its caption were dragged from the client point, while the left button is
// still held (a click already released moves nothing).
void StartCaptionDrag(CWnd* window, const CPoint& client);
// The skin face of the scheme: 5 for the dark one, 3 for the light one.
int SkinnedWindowFace();
// The face picture stretched into the box; false, with nothing drawn, when it cannot be loaded.
bool DrawSkinnedPicture(CDC* dc, const CRect& box, const CString& file);
// The main window comes back: restored when minimised, else shown without being activated.
void BringMainWindowBack();
