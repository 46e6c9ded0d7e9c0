#pragma once
// A re-bar that never paints its own surface: only its bands' windows show.
#include "platform/controls/re_bar.h"

class CZovReBar : public CReBar {
    DECLARE_DYNAMIC(CZovReBar)
public:
    CZovReBar() = default;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
