#pragma once
// The drop-down menus of the leading market tabs of the tab bars: the kinds of the A-share
// exchanges and of the index categories, the kinds of every exchange of the Hong Kong, futures,
// global-futures and foreign-exchange classes, the system blocks and the rankings. They are the
// report tables' menus, popped at a screen point over the page frame, which carries the chosen
// command out.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

class CWnd;

// 1 when the kind (the tab's id) has a drop-down, also when its class has no exchange to list or
// the kind shows nothing (64, "自定"); 0 for other kinds and without a frame.
int ShowMarketTabMenu(CWnd* frame, POINT at, int kind, DWORD flags, const CString& name);
