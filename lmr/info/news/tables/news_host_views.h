#pragma once
// What the two page views that host a news-table window share: creating the window over the view's
// client area, the title width their size gives, and the keys they keep from the window and the
// page frame's accelerators.
#include "platform/base/win_types.h"

class CWnd;
struct MSG;
namespace DuiLib {
class CWindowWnd;
}

// The hosted window as a visible child over the client rectangle, with the focus; false when it could
// not be made.
bool CreateHostedNewsWindow(DuiLib::CWindowWnd& window, CWnd* view);
// The title width in characters of a window whose host has `room` pixels left for titles:
// room / 7.5 rounded, or the old width when there is no room.
int TitleWidthForRoom(int room, int oldWidth);
// True for the key-down messages the news views swallow.
bool IsSwallowedNewsKey(const MSG* msg);
