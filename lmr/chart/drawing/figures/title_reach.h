#pragma once
// The instrument title of the right-hand panels answers the pointer a little to the left of its
// own rectangle, and shows the hand there.
#include "platform/base/win_types.h"

class CUOBase;

// Whether the point lies on the title or within 10 pixels left of it; false without a title.
bool TitleReachHit(const CUOBase* title, int x, int y);
// The hand cursor on the title's reach: TRUE when it was set.
BOOL SetTitleReachCursor(const CUOBase* title, int x, int y);
