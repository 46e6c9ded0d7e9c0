#pragma once
// "历史播放器：" plays the K-line figures of a page through their history like a tape: play and
// pause at a number of bars a minute, steps of one and ten bars, the first and the last bar, and a
// jump to a moment. The figures stay in replay from the opening to the closing of the dialog.
#include "common/controls/zov_base_dialog.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "platform/controls/toolbar_control.h"
#include "platform/gdi/gdi_classes.h"

#include <vector>

class CReplayDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 120,
        kToolBarId = 125,
        kPositionText = 1007,
        kSpeedEdit = 1008,
        kPositionSlider = 1009,
        kDatePicker = 1011,
        kTimePicker = 1012,
        kGoButton = 1013,
        // The tool bar's buttons.
        kPlayCommand = 40053,
        kPauseCommand = 40063,
        kBackOneCommand = 40062,
        kBackTenCommand = 40055,
        kForwardTenCommand = 40056,
        kForwardOneCommand = 40059,
        kFirstBarCommand = 40060,
        kLastBarCommand = 40061,
    };
    static constexpr int kOpeningSpeed = 120;

    // The figures in the page's order (not owned; they outlive the modal dialog); the first one
    // supplies the position shown. The date picker works only when the page's kind allows it.
    CReplayDlg(std::vector<CReplayer*> figures, bool datePickable, CWnd* parent);

    bool IsPlaying() const { return m_playing; }

protected:
    BOOL OnInitDialog() override;
    // Enter does not close the dialog.
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Step(int bars);
    void ShowPosition();
    void TogglePlay();
    void GoToMoment();

    std::vector<CReplayer*> m_figures;
    bool m_datePickable = false;
    bool m_playing = false;
    CToolBarCtrl m_toolBar;
    CBitmap m_goPicture;
};
