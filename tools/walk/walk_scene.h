#pragma once
// What the walk can point at: the top-level windows of where it is (the main window and the windows
// beside it, or a modal dialog) and the windows shown inside them, each named by a path that finds
// it again in a replay of the same walk: "CMainFrame#0>CViewKLine#1" is the second shown window of
// class CViewKLine inside the first top-level window of class CMainFrame (the windows inside depth
// first, in z-order); a top-level window's own path has no ">". Top-level windows go in the scene's
// order, by what they are and where they stand rather than by z-order: notices that came in another
// order keep their names, so a replay finds them.
#include "platform/window/window_api.h"

#include <string>
#include <vector>

struct SceneWindow {
    HWND hwnd = nullptr;
    std::string path;
};

// The windows in the scene's order: by class, caption and rectangle.
std::vector<HWND> InSceneOrder(std::vector<HWND> tops);
// The top-level windows (in their order) and the windows shown inside each, too small ones left out.
std::vector<SceneWindow> SceneWindows(const std::vector<HWND>& tops);
// The windows of one top-level window of the scene: itself first.
std::vector<SceneWindow> SceneWindowsOf(const std::vector<HWND>& tops, HWND top);
// The window the path names, null when the scene holds none.
HWND FindScenePath(const std::vector<HWND>& tops, const std::string& path);

// A point of the window's client area, given in thousandths of its width and height, on the screen.
POINT ScreenPointIn(HWND window, int xPermille, int yPermille);

// The enabled push buttons shown in the window, in z-order.
std::vector<HWND> PushButtonsIn(HWND window);
