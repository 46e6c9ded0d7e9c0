#pragma once
// The off-air tip at the top of the video page: the broadcast's fixed hours and a picture, shown
// while no broadcast is on air.
#include "common/controls/zov_base_dialog.h"

class CVideoPlayTipsDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30930;
    static constexpr UINT kTextId = 10623;
    static constexpr UINT kPictureId = 10624;

    explicit CVideoPlayTipsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DrawTipsPicture();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();
};
