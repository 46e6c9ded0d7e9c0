#pragma once
// An information page's own ask: what the page's MakeAsk builds for its current state under a fresh
// serial, sent through the active page frame.
#include "platform/base/win_types.h"

class CViewCutPage;

// False when the page builds no ask or no page frame is active; nothing is sent then.
bool SendPageOwnAsk(CViewCutPage& page, DWORD sendFlags);
