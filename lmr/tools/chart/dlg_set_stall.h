#pragma once
// The property page "档位" of the level lines: the twelve levels of one line, each with its value,
// its on/off box and its colour, one colour for all of them at once and the built-in colours back
// (the colours only for a line whose levels have them).
// Apply keeps them in the line and, by the line's name, for the next line of its kind.
#include "lmr/tools/chart/number_edit.h"

#include "common/controls/zov_property_page.h"
#include "platform/gdi/gdi_classes.h"

class CDrawLine;

class CDlgSetStall : public CZovPropertyPage {
public:
    static constexpr UINT kTemplateId = 10360;
    static constexpr int kLevels = 12;
    static constexpr int kColours = 13;
    static constexpr UINT kChecks[kLevels] = {10565, 10566, 10567, 10568, 10569, 10570,
                                              10571, 10572, 10573, 10137, 10574, 10575};
    static constexpr UINT kEdits[kLevels] = {10521, 10576, 10577, 10578, 10579, 10580,
                                             10581, 10582, 10583, 10584, 10585, 10586};
    // The levels' swatches, then the all-levels swatch.
    static constexpr UINT kSwatches[kColours] = {10587, 10588, 10589, 10590, 10591, 10592, 10593,
                                                 10594, 10595, 10598, 10597, 10596, 10564};
    static constexpr UINT kDefaultsButton = 10602;
    static constexpr UINT kAllColoursLabel = 10603;

    CDlgSetStall();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    double values[kLevels] = {};
    // 1 shown, -1 not.
    int shown[kLevels];
    COLORREF colours[kColours] = {};
    // A line whose levels have no colours shows no swatches and keeps no colours.
    bool hasColours = true;
    CDrawLine* line = nullptr;
    CWnd* view = nullptr;

protected:
    void OnSwatch(UINT id);
    void OnDefaults();
    void OnEdited(UINT) { SetModified(); }
    void OnEditedBox() { SetModified(); }
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    void RepaintSwatches();

    CNumberEdit m_edits[kLevels];
    CBrush m_brushes[kColours];

    DECLARE_MESSAGE_MAP()
};
