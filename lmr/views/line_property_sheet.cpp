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
