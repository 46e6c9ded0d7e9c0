#pragma once
// The module's interface data: the control colour table the controls read at every paint, the
// interface and regular fonts (both from the system's menu font) and the interface font's text
// height. Each deliverable holds its own.
#include "common/controls/control_colors.h"
#include "platform/gdi/gdi_classes.h"

class GlobalUiData {
public:
    // The table the controls read (the module's own, or one lent by the main program).
    ControlColorTable& Colours() { return GetControlColorTable(); }
    CFont* InterfaceFont();
    CFont* RegularFont();
    // The height of the interface font's text, the tab window's tab text height.
    int TabTextHeight();
    // Reads the table's system colours anew and remakes its brushes of them; the settings'
    // colours stay.
    void RefreshColours();

private:
    void makeFonts();

    CFont interfaceFont_;
    CFont regularFont_;
    int tabTextHeight_ = 0;
};

GlobalUiData& GetGlobalUiData();
