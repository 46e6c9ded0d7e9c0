#pragma once
// What follows a change of the colour or font template: the current templates are applied again
// and every page frame shows them.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUOChildFrame;

// Compares the current font template (font set) or colour template with the previous name; when they
// differ, applies the current colour and font templates again and, with refresh, redraws every page
// frame. 1 when a change was applied, else 0.
int ApplyUserTemplateChange(const CString& previous, BOOL refresh, BOOL font);
// The frame and all its views take the colours and fonts in force and draw again, and the main
// window's dialog bars take them.
void RefreshAllPages(CUOChildFrame* frame);
// The main window's skinned bars draw again in the skin of the colour template in force.
void RefreshSkinnedBars();
