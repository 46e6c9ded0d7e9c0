#pragma once
// A region line of "LoginPos.cfg" in the settings folder: "left,top,width,height[,visible[,text]]".
// A line with fewer than four fields gives no region and is written back empty, so the file lists
// every key the login windows ask for.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"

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
