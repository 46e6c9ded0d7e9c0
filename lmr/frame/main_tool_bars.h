#pragma once
#include "lmr/services/service_slot.h"
// The main window's two strips of button groups, along its top and down its left edge, are bars of a
// higher folder: the program installs how to make them on the main window, which makes them as it is
// created. Without a maker the main window has neither.

class CFrameWnd;

inline ServiceSlot<void(CFrameWnd* main)> MainToolBarsMaker{"MainToolBarsMaker"};
// Runs the installed maker on the main window; nothing without one.
void MakeMainToolBars(CFrameWnd* main);
