#pragma once
// Text and picture outputs of a formula (output kinds 8 and 16) are not drawn by the indicator's
// lines: each goes as a display record to a display object of the index panes, or, without one, to the
// view's objects as a chart notice. The display objects live above the figures; a factory installed
// by their level makes them.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

class CLineProperty;
class CTechAnalysisObj;
struct StockDay;

struct OutputDisplayRecord {
    const StockDay* bars = nullptr;
    // The owner figure's cursor bar.
    int dataPosition = -1;
    CTechAnalysisObj* object = nullptr;
    CLineProperty* line = nullptr;
    // The output's place among the formula's outputs.
    int outputPosition = 0;
    CString formulaName;
};

class COutDrawDisp {
public:
    virtual ~COutDrawDisp() = default;
    virtual void ReleaseDisplays() = 0;
    virtual void Display(const OutputDisplayRecord& record, int kind) = 0;
    virtual void MoveTo(const RECT& rect) = 0;
    virtual void Show(BOOL shown) = 0;
};

// The display object of a request target is the chart's output holder, unless a test stands in for it.
inline ServiceSlot<COutDrawDisp*(void* requestTarget, int flags, int kind)> OutDrawDispMaker{
    "OutDrawDispMaker", SlotUse::TestSeam};
