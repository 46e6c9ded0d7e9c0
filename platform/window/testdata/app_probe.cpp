// A library loaded at run time with an application object and a dialog table of its own, under an id
// the program and the other probe also use. Built twice, with two captions.
#include "platform/window/dialog_template.h"
#include "platform/window/win_app.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

CWinApp probeApp(PROBE_CAPTION);
const platform::DialogResource probeDialog(platform::DialogTemplate{4242, PROBE_CAPTION, WS_POPUP});

} // namespace

PROBE_EXPORT CWinApp* ProbeOwnApp() {
    return &probeApp;
}

PROBE_EXPORT CWinApp* ProbeAfxGetApp() {
    return AfxGetApp();
}

PROBE_EXPORT const char* ProbeDialogCaption() {
    const platform::DialogTemplate* table = platform::FindDialogTemplate(4242);
    return table ? table->caption.c_str() : nullptr;
}
