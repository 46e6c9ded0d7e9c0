#include "lmr/info/publish/info_publish_openers.h"

#include "lmr/info/publish/info_send.h"

CInfoSend* OpenInfoCompose(CWnd* parent) {
    auto* dialog = new CInfoSend(parent);
    if (dialog->GetSafeHwnd() != nullptr)
        return dialog; // freed with its window
    delete dialog;
    return nullptr;
}
