#pragma once
// The line styles of one indicator on a chart: the width, colour and pen style of each of its
// drawn output lines, written into the line at once and shown by repainting the chart.
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/settings/line_style_combo_box.h"
#include "platform/controls/combo_box.h"

class CLineProperty;
class CTechAnalysisObj;

class CExpressStylePage : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30924,
        kLineCombo = 10042,
        kWidthCombo = 1151,
        kColourCombo = 1135,
        kStyleCombo = 1136,
    };
    // Only lines drawn with this flag are offered.
    static constexpr LONG kDrawnLineFlag = 0x200000;

    explicit CExpressStylePage(CWnd* parent);

    // Set by the opener before the dialog runs.
    CTechAnalysisObj* m_indicator = nullptr;
    CWnd* m_chart = nullptr;

    int m_penStyle = 0;
    int m_width = 1;
    COLORREF m_colour = RGB(255, 0, 0);

    // Selects the line's width, colour and pen style, adding an entry for one the lists lack.
    void LoadLineStyle(const CLineProperty& line);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillStyleCombos();
    void ListLines();
    void ApplyStyle();
    CLineProperty* SelectedLine() const;

    CComboBox m_lines;
    CLineStyleComboBox m_widths;
    CLineStyleComboBox m_colours;
    CLineStyleComboBox m_styles;
};
