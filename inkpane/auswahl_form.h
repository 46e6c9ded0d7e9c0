#pragma once
// The dialog that sets the selection area by numbers: left, top, width and height in pixels.
#include "inkpane/bit_btn2.h"
#include "inkpane/num_edit.h"
#include "platform/window/dialog_wnd.h"

namespace inkpane {

class TToolForm;

// The typed area cut to the screen, at least one pixel wide and high; the sum of left and width
// cannot overflow.
RECT AuswahlAusEingabe(int links, int oben, int breite, int hoehe, SIZE screen);

class TAuswahlForm : public CDialog {
public:
    static constexpr UINT kVorlage = 4320;
    static constexpr UINT kLinksEdit = 101, kObenEdit = 102, kBreiteEdit = 103, kHoeheEdit = 104;
    static constexpr UINT kLoeschenBtn = 105;
    static constexpr UINT kPosGroupBox = 106, kLinksLab = 107, kObenLab = 108, kBreiteLab = 109,
                          kHoeheLab = 110;
    static constexpr int kAuswahlLoeschen = 3;

    explicit TAuswahlForm(TToolForm& tool);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AuswahlLoeschen();

    TToolForm& tool_;
    TNumEditZ linksEdit_, obenEdit_, breiteEdit_, hoeheEdit_;
    TBitBtn2 okBtn_, loeschenBtn_, abbrBtn_;
};

} // namespace inkpane
