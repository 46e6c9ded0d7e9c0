#pragma once
// The main window's two strips of button groups, along its top and down its left edge, are bars of a
// higher folder: the program installs how to make them on the main window, which makes them as it is
// created. Without a maker the main window has neither.
#include <functional>

class CFrameWnd;

using MainToolBarsMaker = std::function<void(CFrameWnd* main)>;
void SetMainToolBarsMaker(MainToolBarsMaker maker);
// Runs the installed maker on the main window; nothing without one.
void MakeMainToolBars(CFrameWnd* main);
