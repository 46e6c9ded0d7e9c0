#pragma once
// The custom-draw conversation of one paint: the control announces the stages (NM_CUSTOMDRAW) to
// the window that receives its notifications, and the answers decide what it still draws itself.
// The record is the control's own kind (NMCUSTOMDRAW first); the parent may change its colours.
#include "platform/controls/commctrl.h"
#include "platform/window/window_api.h"

namespace platform {

class CustomDrawPass {
public:
    // `record` holds the dc and the client rectangle for the whole paint; it must outlive the pass.
    CustomDrawPass(HWND control, HWND target, NMCUSTOMDRAW& record)
        : control_(control), target_(target), record_(record) {}

    // CDDS_PREPAINT. False when the parent draws the control itself or destroyed it.
    bool PrePaint();
    // CDDS_ITEMPREPAINT for one item, when the parent asked for items. `item` is a copy of the
    // record with the item's rectangle, number, state and data. False when the parent drew the item
    // itself (CDRF_SKIPDEFAULT) or the control is gone.
    bool ItemPrePaint(NMCUSTOMDRAW& item);
    // CDDS_ITEMPOSTPAINT when the item's answer asked for it; false when the control is gone.
    bool ItemPostPaint(NMCUSTOMDRAW& item);
    // CDDS_POSTPAINT when the paint's answer asked for it.
    void PostPaint();

    DWORD PaintAnswer() const { return paintAnswer_; }
    DWORD ItemAnswer() const { return itemAnswer_; }
    bool Alive() const { return IsWindow(control_); }

private:
    DWORD Send(NMCUSTOMDRAW& record, DWORD stage);

    HWND control_;
    HWND target_;
    NMCUSTOMDRAW& record_;
    DWORD paintAnswer_ = CDRF_DODEFAULT;
    DWORD itemAnswer_ = CDRF_DODEFAULT;
};

} // namespace platform
