#pragma once
// The large-order panel beside a chart: the large-order list under a head that names the band, and
// a button that opens the band dialog. Keys the list does not use go on to the page, and the
// right-hand view asks the panel for the list's request.
#include "common/controls/button_st.h"
#include "lmr/analysis/grid_mass_data.h"
#include "lmr/grid/def_right_base.h"

#include <memory>

class CDefMassData : public CDefRightBase {
    DECLARE_DYNCREATE(CDefMassData)
public:
    static constexpr UINT kBandButtonId = 4097;
    static constexpr UINT kBandPictureId = 10105;
    static constexpr UINT kGridId = 1001;
    // The list stands this far below the panel's top, under the head.
    static constexpr int kHeadHeight = 14;
    static constexpr int kHeadTextLeft = 20;
    static constexpr int kHeadTextHeight = 20;
    static constexpr int kButtonSize = 16;

    ~CDefMassData() override;

    CUOGridTable* CreateGrid() override;
    void Layout(const RECT& rect) override;
    // The head: the band in lots.
    void OnDraw(CDC* dc, const RECT& rect) override;
    // The list's request for panel 40033 (not forced), or a key the list offers.
    LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam) override;

    CGridMassData* MassGrid() const { return dynamic_cast<CGridMassData*>(m_grid); }
    CButtonST* BandButton() const { return m_bandButton.get(); }
    // The band dialog over the list's band; on OK the list takes it, stores it and asks again.
    void EditBand();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A key the list offers goes to the current page, Up and Down as Page Up and Page Down.
    LRESULT OnListKey(WPARAM wParam, LPARAM lParam);

    std::unique_ptr<CButtonST> m_bandButton;
};

// Makes panel 40033 known to the right-hand panels' factory. Installed when the program starts.
void InstallMassDataPanel();
