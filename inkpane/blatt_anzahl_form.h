#pragma once
// The dialog that asks for the count of a free sheet: lines, rows of squares or staves per screen
// height, 1 to 999. The caller gives the caption and the count shown.
#include <string>

#include "inkpane/bit_btn2.h"
#include "inkpane/num_edit.h"
#include "platform/window/dialog_wnd.h"

namespace inkpane {

class TToolForm;

class TBlattAnzahlForm : public CDialog {
public:
    static constexpr UINT kVorlage = 4350;
    static constexpr UINT kAnzEdit = 101;

    TBlattAnzahlForm(TToolForm& tool, std::string caption, int anzahl);

    // The count after OK, within 1 to 999.
    int Anzahl() const { return anzahl_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    TToolForm& tool_;
    std::string caption_;
    int anzahl_;
    TNumEditZ AnzEdit;
    TBitBtn2 okBtn_, abbrBtn_;
};

} // namespace inkpane
