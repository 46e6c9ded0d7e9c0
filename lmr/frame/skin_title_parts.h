#pragma once
// What the skinned title painters share: the main window's kept title pictures and the settings'
// caption font and colour.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CDC;
class CFont;
class SkinBitmapCache;

// The pictures the main window's menu bar keeps; null without a main window and its bar.
SkinBitmapCache* TitleBitmaps();
CFont* CaptionFont();
COLORREF CaptionColour();
// The text's width in the font selected into the context.
int SkinTextWidth(CDC* dc, const CString& text);

// The chart title strip of the page title bars: "title_Chart.bmp" of the settings folder stretched
// over the rectangle, the maximise (flag 0x2000) or restore (flag 0x1000) picture centred in the 32
// pixels at its right end, and the title with the subtitle after it as far as they fit. 0, with
// nothing drawn, while the strip's picture is missing.
constexpr DWORD kChartTitleMaximise = 0x2000;
constexpr DWORD kChartTitleRestore = 0x1000;
int DrawTitleChartBar(CDC* dc, CRect* rect, DWORD flags, const CString& subtitle, const CString& title);
