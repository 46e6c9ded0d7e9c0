#pragma once
// The base of the program's docking dialog bars: a class library dialog bar that draws no border
// around itself.
#include "platform/window/dialog_bar.h"

class CDialogBarBase : public CDialogBar {
    DECLARE_DYNAMIC(CDialogBarBase)
public:
    CDialogBarBase() = default;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};
