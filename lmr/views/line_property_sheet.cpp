#include "lmr/views/line_property_sheet.h"

#include "platform/window/dialog_manager.h"

namespace {

LineSheetRunner& Runner() {
    static LineSheetRunner runner;
    return runner;
}

std::function<void()>& HighlightOff() {
    static std::function<void()> off;
    return off;
}

LineListDialog& ListDialog() {
    static LineListDialog dialog;
    return dialog;
}

GannSettingsEditor& GannEditor() {
    static GannSettingsEditor editor;
    return editor;
}

} // namespace

void SetLineSheetRunner(LineSheetRunner runner) {
    Runner() = std::move(runner);
}

int RunLineSheet(LineSheetRequest& request) {
    return Runner() ? Runner()(request) : IDCANCEL;
}

void SetDrawToolBarHighlightOff(std::function<void()> off) {
    HighlightOff() = std::move(off);
}

void SwitchOffDrawToolBarHighlight() {
    if (HighlightOff())
        HighlightOff()();
}

void SetLineListDialog(LineListDialog dialog) {
    ListDialog() = std::move(dialog);
}

void RunLineListDialog(CUOBaseView* view, CDrawTechKLine* figure) {
    if (ListDialog() && figure != nullptr)
        ListDialog()(view, figure);
}

void SetGannSettingsEditor(GannSettingsEditor editor) {
    GannEditor() = std::move(editor);
}

int RunGannSettingsEditor(CWnd* parent, int kind, void* record) {
    return GannEditor() && record != nullptr ? GannEditor()(parent, kind, record) : 0;
}
