/*
 * Creates each dialog on the heap and checks for a window afterwards. With a window, the dialog
 * owns itself; without one, it is deleted here and the caller gets null.
 */
#include "lmr/info/publish/info_publish_openers.h"

#include "lmr/info/publish/info_modify.h"
#include "lmr/info/publish/info_send.h"

#include "lmr/chart/framework/login_account.h"

#include "platform/window/message_box.h"

CInfoSend* OpenInfoCompose(CWnd* parent) {
    auto* dialog = new CInfoSend(parent);
    if (dialog->GetSafeHwnd() != nullptr)
        return dialog; // freed with its window
    delete dialog;
    return nullptr;
}

CInfoModify* OpenInfoMaintenance(CWnd* parent) {
    // Checked before construction, so a refused user causes no requests.
    if (PublishingRights() == 0) {
        ::MessageBox(parent != nullptr ? parent->GetSafeHwnd() : nullptr, "对不起，您没有权限使用该功能！！",
                     CInfoModify::kCaption, MB_OK);
        return nullptr;
    }
    auto* dialog = new CInfoModify(parent);
    if (dialog->GetSafeHwnd() != nullptr)
        return dialog; // freed with its window
    delete dialog;
    return nullptr;
}
