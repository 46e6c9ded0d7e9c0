#pragma once
// The stand-alone large-order window: the large-order list over the band's two edits, with Apply
// and Close. One window at a time: the owner keeps it in a variable of its own, which the window
// empties when it goes.
#include "common/controls/zov_base_dialog.h"
#include "lmr/analysis/grid_mass_data.h"

class CDlgMassData : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10152;
    static constexpr int kGridId = 10312;
    static constexpr int kApplyButton = 10314;
    static constexpr DWORD kGridStyle = 0x50810000;

    // Shows the window of the owner's variable, made modeless first when the variable is empty.
    static CDlgMassData* Open(CZovBaseDialog** slot, CWnd* parent);

    explicit CDlgMassData(CZovBaseDialog** slot);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    CGridMassData& Grid() { return m_grid; }

private:
    void ShowBand();
    void ApplyBand();

    CGridMassData m_grid;
};
