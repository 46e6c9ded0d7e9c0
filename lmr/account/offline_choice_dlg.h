#pragma once
// The question of the login splash when servers are configured but none answers: go on with the
// local data, open the communication settings, or quit. DoModal answers the pressed button's id;
// closing the box counts as quitting.
#include "common/controls/zov_base_dialog.h"

class COfflineChoiceDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 31990;
    static constexpr int kUseLocalData = 31991;
    static constexpr int kCommSettings = 31992;
    static constexpr int kQuit = IDCANCEL;

    COfflineChoiceDlg();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
