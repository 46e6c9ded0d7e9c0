/*
 * Runs the notification side of one paint. PrePaint's stored answer decides whether items and the
 * final stage are announced, and ItemPrePaint's stored answer decides the same for that item's
 * post-paint.
 */
#include "platform/controls/custom_draw.h"

#include "platform/controls/commctrl_support.h"

namespace platform {

DWORD CustomDrawPass::Send(NMCUSTOMDRAW& record, DWORD stage) {
    record.dwDrawStage = stage;
    return static_cast<DWORD>(SendNotifyTo(target_, control_, &record.hdr, NM_CUSTOMDRAW));
}

bool CustomDrawPass::PrePaint() {
    paintAnswer_ = Send(record_, CDDS_PREPAINT);
    // The receiver may destroy the control while it handles the message, so the window is checked
    // after the send.
    return Alive() && !(paintAnswer_ & CDRF_SKIPDEFAULT);
}

bool CustomDrawPass::ItemPrePaint(NMCUSTOMDRAW& item) {
    itemAnswer_ = CDRF_DODEFAULT;
    if (paintAnswer_ & CDRF_NOTIFYITEMDRAW)
        itemAnswer_ = Send(item, CDDS_ITEMPREPAINT);
    return Alive() && !(itemAnswer_ & CDRF_SKIPDEFAULT);
}

bool CustomDrawPass::ItemPostPaint(NMCUSTOMDRAW& item) {
    if (itemAnswer_ & CDRF_NOTIFYPOSTPAINT)
        Send(item, CDDS_ITEMPOSTPAINT);
    return Alive();
}

void CustomDrawPass::PostPaint() {
    if (Alive() && (paintAnswer_ & CDRF_NOTIFYPOSTPAINT))
        Send(record_, CDDS_POSTPAINT);
}

} // namespace platform
