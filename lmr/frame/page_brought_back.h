#pragma once
// A page brought back to the front has been behind others while the market moved on: what it shows
// is asked for again, each kind of page in its own way.
#include "platform/base/cstring.h"

class CUOChildFrame;
struct PageDefineItem;

// The frame, already active again, of the definition's page; previousTag the page tag of the
// frame that was active before it.
void RefreshBroughtBackPage(CUOChildFrame* frame, const PageDefineItem& definition,
                            const CString& previousTag);
