#pragma once
// What the owner-drawn settings lists share when they paint their rows.
#include "platform/base/win_types.h"
#include "platform/window/owner_draw.h"

class CDC;
class CWnd;
struct tagRECT;

// The selection frame around a row's text: the fixed blue while the row is selected, white where
// the selection just left, as the draw action asks.
constexpr COLORREF kSettingsSelectionFrame = 0xFA7D00;
void FrameSettingsRow(CDC* dc, const RECT& rect, const DRAWITEMSTRUCT& item);
// The font the window was given (null: the system's).
HFONT WindowFontOf(const CWnd* window);
// The row height of the window's font: its height with its external leading.
UINT WindowFontRowHeight(CWnd* window);
