#pragma once
// The caption of the page a command opens for an instrument: the chosen page style names its pages
// with captions ending in "图" (picture form), in "页" (page form), or short. A page definition of that
// caption is the page the command opens; where the user has none yet, the current layout is offered
// to be saved under the caption.
#include "platform/base/cstring.h"

struct CodeInfo;

// 1 and the caption; 0 for an index code of the stock class, a command the style's form does not
// list, or the style that names no pages.
int PageTitleByCommand(const CodeInfo* code, int command, CString* caption);
// 0 when there is no caption; else 1 and the caption, after offering to save the layout under the
// caption when no page definition has it.
int HasPageForCommand(const CodeInfo* code, int command, CString* caption);
