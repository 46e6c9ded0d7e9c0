#pragma once
// The full-screen, float and more buttons of the small video windows: dialog items kept hidden, their
// places painted with the buttons' pictures for the current colour template (kVideoButtonNames), a
// button's hover picture while the mouse is over it.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <array>

class CWnd;

// Where the dialog's item lies in the dialog's client area; empty when the dialog has no such item.
CRect DialogItemRect(const CWnd& dialog, UINT id);

class VideoPictureButtons {
public:
    // The items of the full-screen, float and more buttons, each showing its normal picture.
    VideoPictureButtons(UINT fullScreenId, UINT floatId, UINT moreId);

    void PaintAll(CWnd& dialog) const;
    // Takes the mouse at the client point: the hand cursor and the hover picture over a button, and
    // every button painted again.
    void FollowMouse(CWnd& dialog, CPoint at);

private:
    void Paint(CWnd& dialog, size_t button) const;

    std::array<UINT, 3> ids;
    std::array<CString, 3> pictures;
};
