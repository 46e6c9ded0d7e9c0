// The value window of a K-line figure: while the bars pan, the user moves the values a figure
// shows up and down with the pointer, and the figures stacked on its scale move with it.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/settings/public_data.h"

#include "common/formula/output_line.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The settings option that keeps the value window by its top rather than by its bottom.
constexpr DWORD kValueWindowByTop = 64;

bool KeepsWindowByTop() {
    return GetPublicData()->TestOptionBits(kValueWindowByTop, 0) != 0;
}

// A count of pixels as an int; a range far wider than its scale holds is cut at the int's ends.
int WholePixels(double pixels) {
    return static_cast<int>(std::clamp(pixels, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

double CDrawTechKLine::ValueShiftOf(int pixels) const {
    const int height = GetPlotRect().Height();
    if (height <= 0)
        return 0;
    // The scale drawn last says what a pixel is worth; an inverted axis has it negative, so the
    // values still go the pointer's way.
    return -pixels * (valueMax - valueMin) / height;
}

void CDrawTechKLine::ShiftValuesBy(double shift) {
    if (!indicator || shift == 0)
        return;
    indicator->SetRangeIfValid(indicator->GetMinValue() + shift, indicator->GetMaxValue() + shift);
    // The volume chart draws its lines' own range, and a range the user zoomed stands in for
    // either: what is drawn moves.
    if (DrawsLineRange())
        for (int i = 0; i < indicator->GetLinePropertyCount(); ++i)
            if (CLineProperty* line = indicator->GetLineProperty(i);
                line != nullptr && line->series != nullptr &&
                !CTechAnalysisObj::IsNoValue(line->value1.value) &&
                !CTechAnalysisObj::IsNoValue(line->value2.value)) {
                line->value1.value += shift;
                line->value2.value += shift;
            }
    if (fixedMin != 0 && fixedMax != 0) {
        fixedMin += shift;
        fixedMax += shift;
    }
}

void CDrawTechKLine::ShiftValueRange(int pixels) {
    if (!indicator || indicator->GetMinValue() == CTechAnalysisObj::kNoMin ||
        indicator->GetMaxValue() == CTechAnalysisObj::kNoMax)
        return;
    ShiftValuesBy(ValueShiftOf(pixels));
}

int CDrawTechKLine::SetValueWindow(double minimum, double maximum, int hint) {
    const int height = chartRect.Height();
    if (!indicator || height == 0)
        return 0;
    if (hint == kKeepValueWindow)
        return 1;
    valueScrollExtent = 0;
    valueScrollTop = valueScrollBottom = valueScrollPos = 0;
    const double perPixel = (maximum - minimum) / height;
    if (perPixel == 0)
        return 0;
    valueScrollExtent = WholePixels((GetIndicatorMax() - GetIndicatorMin()) / perPixel);
    if (valueScrollExtent == 0)
        return 0;
    valueScrollTop = static_cast<float>(minimum / perPixel);
    valueScrollBottom = static_cast<float>(height) + valueScrollTop;
    valueScrollPos =
        static_cast<float>(perPixel * (KeepsWindowByTop() ? GetValueScrollTop() : GetValueScrollBottom()));
    return 1;
}

void CDrawTechKLine::ResetValueWindow() {
    SetValueWindow(GetIndicatorMin(), GetIndicatorMax(), 0);
}

void CDrawTechKLine::ScrollValueWindow(int pixels) {
    if (KeepsWindowByTop())
        valueScrollBottom -= static_cast<float>(pixels);
    else
        valueScrollTop -= static_cast<float>(pixels);
}

void CDrawTechKLine::DragValueRange(int pixels) {
    if (valueScrollExtent == 0 || !indicator)
        return;
    // The group scrolls only the figures that have a scale of their own; those stacked on one
    // follow it here.
    std::vector<CDrawTechKLine*> stackedOn;
    for (int i = 0; group != nullptr && i < group->GetCount(); ++i)
        if (auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            member != nullptr && member != this && member->stacked && member->GetIndicator() != nullptr)
            stackedOn.push_back(member);
    if (!indicator->IsKLine()) {
        ShiftValueRange(pixels);
        for (CDrawTechKLine* member : stackedOn)
            member->ShiftValueRange(pixels);
        return;
    }
    // The bars' scale moves by the pixels; the figures on it move as far, the indicators in whole
    // units, so that the group's scale keeps its span.
    const double shift = ValueShiftOf(pixels);
    ShiftValuesBy(shift);
    for (CDrawTechKLine* member : stackedOn)
        member->ShiftValuesBy(member->GetIndicator()->IsKLine() ? shift
                                                                : shift / std::max(member->priceUnit, 1));
}
