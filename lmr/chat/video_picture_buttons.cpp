/*
 * Finds each button's rectangle from its dialog item and paints that button's current picture
 * there. FollowMouse changes the picture names and paints, while PaintAll paints from the names as
 * they stand. The ids, pictures and kVideoButtonNames arrays share one index order.
 */
#include "lmr/chat/video_picture_buttons.h"

#include "lmr/chat/face_paths.h"
#include "lmr/frame/skin_bitmaps.h"

#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"

CRect DialogItemRect(const CWnd& dialog, UINT id) {
    CRect rect;
    // GetWindowRect also answers for a hidden item, so the place stays known after Paint has
    // hidden it.
    if (CWnd* item = dialog.GetDlgItem(static_cast<int>(id))) {
        item->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

VideoPictureButtons::VideoPictureButtons(UINT fullScreenId, UINT floatId, UINT moreId)
    : ids{fullScreenId, floatId, moreId}, pictures{kVideoButtonNames[0].normal, kVideoButtonNames[1].normal,
                                                   kVideoButtonNames[2].normal} {}

void VideoPictureButtons::PaintAll(CWnd& dialog) const {
    for (size_t button = 0; button < ids.size(); ++button)
        Paint(dialog, button);
}

void VideoPictureButtons::FollowMouse(CWnd& dialog, CPoint at) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (DialogItemRect(dialog, ids[i]).PtInRect(at)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            pictures[i] = kVideoButtonNames[i].hover;
        } else {
            for (size_t j = 0; j < ids.size(); ++j)
                pictures[j] = kVideoButtonNames[j].normal;
        }
        // Painted within the loop, before the next pass can change the names: over the first
        // button, its hover picture is drawn before the second pass sets all names to normal.
        Paint(dialog, i);
    }
}

void VideoPictureButtons::Paint(CWnd& dialog, size_t button) const {
    const CRect rect = DialogItemRect(dialog, ids[button]);
    if (CWnd* item = dialog.GetDlgItem(static_cast<int>(ids[button])))
        item->ShowWindow(SW_HIDE);
    if (rect.IsRectEmpty())
        return;
    CClientDC dc(&dialog);
    DrawSkinBitmapStretched(&dc, rect, VideoButtonPicturePath(pictures[button], IsDarkColourTemplate()), -1);
}
