#pragma once
// The tool bar of a page frame: a resource tool bar docked along the frame's top that the user can
// drag to another side, float and customise.
#include <memory>

#include "lmr/frame/uo_cj_tool_bar.h"

class CFrameWnd;

// The chart pages' tool bar resource.
inline constexpr UINT kChartPageToolBar = 26031;

// The frame's tool bar for its tool-bar resource, docked at the top of dock bars of its own; null
// when the frame's pages have no tool bar of their own.
std::unique_ptr<CUOCJToolBar> CreatePageToolBar(CFrameWnd* pFrame, int nToolBarId);
