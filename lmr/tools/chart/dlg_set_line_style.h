#pragma once
// "设置线条风格": a pen style and a pen width for one named colour entry of the colour settings,
// chosen from sample lists.
#include "lmr/tools/settings/line_style_combo_box.h"

#include "common/controls/zov_base_dialog.h"

struct ColorProperty;

class CDlgSetLineStyle : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10098, kStyleList = 1136, kWidthList = 1151 };

    CDlgSetLineStyle(ColorProperty* entry, CWnd* parent);

    BOOL OnInitDialog() override;
    // A list left without a selection leaves its field as it was.
    void OnOK() override;

    CLineStyleComboBox& StyleList() { return m_style; }
    CLineStyleComboBox& WidthList() { return m_width; }

private:
    ColorProperty* m_entry;
    CLineStyleComboBox m_style;
    CLineStyleComboBox m_width;
};

// The dialog over the entry, modal; 1 when the user confirmed.
int EditLineStyle(CWnd* owner, ColorProperty* entry);
