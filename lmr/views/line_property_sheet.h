#pragma once
// The seam to the pages of the drawing-line property sheets: the tool dialogs register a runner
// that shows the pages over the request and answers the sheet's modal result; until one is
// registered every sheet answers IDCANCEL. The runner edits the request's copies; the view takes
// them back only when the answer is IDOK.
#include "lmr/chart/framework/line_property_tags.h"

#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_defs.h"

#include <functional>

class CDrawLine;
class CWnd;

struct LineSheetRequest {
    static constexpr int kLevelCount = 12;
    static constexpr int kPeriodFlags = 15;

    CString caption = "属性";
    // "allline", "Text" or a tool's defaults key.
    CString typeKey;
    // The straight-line sheet (open-end choices and the statistics levels).
    bool levelSheet = false;
    bool hasPen = false;
    LOGPEN pen{};
    bool hasFill = false;
    int fill = 0;
    // The period page is left out for minute figures.
    bool hasPeriods = false;
    int periodFlags[kPeriodFlags] = {};
    bool hasLevels = false;
    double levels[kLevelCount] = {};
    // The level lines' on/off states (1 shown, -1 not) and colours (the levels', then one for all).
    bool hasLevelStates = false;
    int levelStates[kLevelCount] = {};
    bool hasLevelColours = false;
    COLORREF levelColours[kLevelCount + 1] = {};
    // The text line's text and font (face, size in pixels, style bits 2 bold or vertical, 4
    // italic, 8 underline, 1 strike-out).
    bool hasText = false;
    CString text;
    bool hasFont = false;
    CString fontName;
    int fontSize = 0;
    int fontStyle = 0;
    // The alert line's price: scaled by 10 to the power of the scale, shown with the decimals.
    bool hasAlertPrice = false;
    double alertPrice = 0;
    int priceScale = 0;
    short priceDecimals = 0;
    int openLeft = 0;
    int openRight = 0;
    // The line the sheet is about (not owned); null for the shared settings.
    CDrawLine* line = nullptr;
    CWnd* parent = nullptr;
};

inline ServiceSlot<int(LineSheetRequest& request)> LineSheetRunner{"LineSheetRunner"};
int RunLineSheet(LineSheetRequest& request);

// The list of a figure's drawing lines ("画线列表"), opened modally over the view by the page's
// command; the tool dialogs fill it, and without them the command does nothing.
class CDrawTechKLine;
class CUOBaseView;
inline ServiceSlot<void(CUOBaseView* view, CDrawTechKLine* figure)> LineListDialog{"LineListDialog"};
void RunLineListDialog(CUOBaseView* view, CDrawTechKLine* figure);

// The Gann objects' parameter dialogs (kind 112 the square's, 113 the hexagon's) over their record,
// modal over the parent; 1 when the user confirms. Without the tool dialogs none opens.
inline ServiceSlot<int(CWnd* parent, int kind, void* record)> GannSettingsEditor{"GannSettingsEditor"};
int RunGannSettingsEditor(CWnd* parent, int kind, void* record);

// The drawing-tool bar's highlight, switched off by the line commands; the frame that builds the
// bar registers it.
inline ServiceSlot<void()> DrawToolBarHighlightOff{"DrawToolBarHighlightOff"};
void SwitchOffDrawToolBarHighlight();
