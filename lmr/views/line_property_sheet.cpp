#include "lmr/views/line_property_sheet.h"

#include "platform/window/dialog_manager.h"

int RunLineSheet(LineSheetRequest& request) {
    return LineSheetRunner ? LineSheetRunner(request) : IDCANCEL;
}

void SwitchOffDrawToolBarHighlight() {
    if (DrawToolBarHighlightOff)
        DrawToolBarHighlightOff();
}

void RunLineListDialog(CUOBaseView* view, CDrawTechKLine* figure) {
    if (LineListDialog && figure != nullptr)
        LineListDialog(view, figure);
}

int RunGannSettingsEditor(CWnd* parent, int kind, void* record) {
    return GannSettingsEditor && record != nullptr ? GannSettingsEditor(parent, kind, record) : 0;
}
