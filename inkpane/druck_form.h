#pragma once
// The print dialog: margins and size of the picture on the page in centimetres, the aspect ratio
// kept on request, and the PDF file the printer writes.
#include <string>

#include "inkpane/bit_btn2.h"
#include "inkpane/num_edit.h"
#include "platform/window/dialog_wnd.h"

namespace inkpane {

class TToolForm;

// Where the picture lies on the page, in centimetres from the paper's top-left edge.
struct DruckLage {
    double LiRand = 2.5;
    double ObRand = 1.8;
    double Breite = 16.0;
    double Hoehe = 17.0;
};

// The picture stretched into its place on the printer's running page.
void BildAufSeite(HDC printer, const DruckLage& lage, HBITMAP picture);

class TDruckForm : public CDialog {
public:
    static constexpr UINT kVorlage = 4310;
    static constexpr UINT kLiRandEdit = 101, kObRandEdit = 102, kBreiteEdit = 103, kHoeheEdit = 104;
    static constexpr UINT kSeitRatio = 105, kDruckerInfo = 106, kDrEinrBtn = 107;
    static constexpr UINT kPosGroupBox = 108, kDruckerGroupBox = 109;
    static constexpr UINT kLiRandLab = 110, kObRandLab = 111, kBreiteLab = 112, kHoeheLab = 113;

    explicit TDruckForm(TToolForm& tool);

    // The PDF file the next print writes.
    const std::string& Ausgabe() const { return ausgabe_; }
    std::string DruckerInfoText() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void DruckerInfoSetzen();
    // With the ratio kept, the edit being typed in decides the other value.
    void SeitenverhaeltnisAnwenden(UINT changed);
    void DrEinrBtnClick();

    TToolForm& tool_;
    double seitenverhaeltnis_ = 1;
    std::string ausgabe_;
    TNumEditQ liRandEdit_, obRandEdit_, breiteEdit_, hoeheEdit_;
    TBitBtn2 drEinrBtn_, druckBtn_, abbrBtn_;
};

} // namespace inkpane
