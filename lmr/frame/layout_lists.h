#pragma once
// The two lists of the layout menu and the window menu, in the order their commands number them:
// the layouts of the definitions store shown in the main menu, in file order, and the open page
// frames of the registry of named frames.
#include "platform/base/cstring.h"

#include <vector>

class CUOChildFrame;

struct ListedFrame {
    CString name;
    CUOChildFrame* frame;
};

std::vector<CString> ListedLayouts();
std::vector<ListedFrame> ListedFrames();
// The display zoom one step (+1 or -1) further, or back to 1.0 with step 0; the templates are applied
// again when it changed. 1 when it changed.
int ChangeDisplayZoom(int step);
