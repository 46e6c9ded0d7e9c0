#pragma once
// The line property sheet's pen pages: "线条风格" edits one line's pen width, style and colour, its
// extension to the left and right and whether it fills its area; "常用" edits the pen shared by
// every new line ("allline"). Both edit a copy of the pen; the sheet hands it back on OK.
#include "lmr/tools/settings/line_style_combo_box.h"

#include "common/controls/zov_property_page.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_defs.h"

class CDrawLine;

// What the two pages share: the width and style lists, the colour swatch and the colour dialog.
class CLinePenPage : public CZovPropertyPage {
public:
    struct Controls {
        UINT width;
        UINT style;
        UINT swatch;
        UINT more;
    };
    CLinePenPage(UINT templateId, const Controls& controls);

    BOOL OnInitDialog() override;
    // Takes the selected width and style into the pen; false (the page stays) when either list
    // has no selection.
    bool TakePen();

    LOGPEN pen{PS_SOLID, {1, 0}, RGB(255, 0, 0)};

    CLineStyleComboBox& WidthList() { return m_width; }
    CLineStyleComboBox& StyleList() { return m_style; }

protected:
    void OnSwatchClicked();
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    virtual void OnWidthChanged() { SetModified(); }
    void OnStyleChanged() { SetModified(); }

    Controls m_controls;
    CLineStyleComboBox m_width;
    CLineStyleComboBox m_style;
    CBrush m_swatch;

    DECLARE_MESSAGE_MAP()
};

class CDlgSetLType : public CLinePenPage {
public:
    enum : UINT {
        kTemplateId = 10357,
        kWidthList = 10503,
        kStyleList = 10505,
        kSwatch = 10509,
        kMoreButton = 10508,
        kLeftBox = 10511,
        kRightBox = 10510,
        kFillBox = 10502,
    };
    CDlgSetLType();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    // Whether the two extension boxes can be used.
    int extensionEnabled = 0;
    CDrawLine* line = nullptr;
    // -1: not ticked.
    int extendLeft = -1;
    int extendRight = -1;
    // -1: the page offers no fill; else the choice.
    int fill = -1;

protected:
    // Only a one-pixel pen can be dashed: a wider one is drawn solid.
    void OnWidthChanged() override;
    void OnFill();
    void OnExtension() { SetModified(); }

    DECLARE_MESSAGE_MAP()
};

class CDlgSetLTypeEX : public CLinePenPage {
public:
    enum : UINT {
        kTemplateId = 10359,
        kWidthList = 10516,
        kStyleList = 10517,
        kSwatch = 10519,
        kMoreButton = 10518
    };
    CDlgSetLTypeEX();

    BOOL OnApply() override;
};
