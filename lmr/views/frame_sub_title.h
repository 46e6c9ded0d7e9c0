#pragma once
// The subtitle of the active page frame, which the main window shows after its own title: the page
// name of the frame's definition and the text, joined as "name-text".
#include "platform/base/cstring.h"

// Sets the active page frame's subtitle from text and has the main window show it again; nothing
// without a page frame. An empty text stands for the current page's title unless keepGiven is set.
// With the profile's [system] 子标题不显示页面名称 set, or without a page name, the text stands
// alone.
void UpdateFrameSubTitle(CString text, int keepGiven);
