#pragma once
// A region line of "LoginPos.cfg" in the settings folder: "left,top,width,height[,visible[,text]]".
// A line with fewer than four fields gives no region and is written back empty, so the file lists
// every key the login windows ask for.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"

#include <vector>

class CWnd;

struct LoginPosRegion {
    CRect rect;      // empty when the line gives no region
    int visible = 1; // the fifth field
    CString text;    // the sixth field
};

CString GetLoginPosPath();
// The region of a line's value; false (and no region) with fewer than four fields.
bool ParseLoginPosRegion(const CString& value, LoginPosRegion& region);
// At most 255 characters of the value are read; numbers that do not parse count as 0. A key that
// gives no region is written back empty.
LoginPosRegion ReadLoginPosRegion(LPCSTR lpszSection, LPCSTR lpszKey);
// The same read, leaving the file as it is.
LoginPosRegion PeekLoginPosRegion(LPCSTR lpszSection, LPCSTR lpszKey);

class CBitmap;
class CDC;

// Copies a login window's picture to the top left corner in its own size; an unloaded picture
// draws nothing.
void PaintLoginPicture(CDC& dc, CBitmap& picture);

// A control placed on a login window's picture: where, which, and the region's text.
struct LoginControlItem {
    CRect rect;
    int id = 0;
    CString text;
};
// Moves the control over the region, shown or hidden as asked, and adds the region to the layout;
// an empty region hides the control and adds nothing.
void PlaceLoginControl(CWnd* control, int id, const LoginPosRegion& region, bool show,
                       std::vector<LoginControlItem>& layout);
