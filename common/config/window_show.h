#pragma once
// Showing or hiding a window only when that changes its visibility.
#include "platform/base/win_types.h"

class CWnd;

// 0 without a live window. Hiding (SW_HIDE) a hidden window or showing (SW_SHOW) a visible one returns
// the command untouched; any other command goes to the window's ShowWindow, whose result is returned.
int ShowWindowIfChanged(CWnd* window, int command);
