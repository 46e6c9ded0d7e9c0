#pragma once
// An edit control in colours of its own: its text colour and a background brush of its
// background colour answer the control's colour request, and a change shows at once.
#include "common/controls/zov_edit.h"
#include "platform/gdi/gdi_classes.h"

class CText : public CZovEdit {
public:
    CText();

    // Both return the previous colour.
    COLORREF SetBkColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);

protected:
    void RebuildBackgroundBrush() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void RedrawNow();

    CBrush m_background;
    COLORREF m_bkColour;
    COLORREF m_textColour;
};
