#pragma once
// The info box: the program's name, version, notices and terms, links to its help page, and the
// way to the settings dialog.
#include <array>
#include <string>

#include "inkpane/bit_btn2.h"
#include "inkpane/farb_panel.h"
#include "inkpane/shadow_label.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/win_messages.h"

namespace inkpane {

class TToolForm;

inline constexpr const char* VersionText = "1.8.0.2017.11.20";
// The help page in the program folder; every link of the box leads there.
inline constexpr const char* kHilfeSeite = "inkpane_hilfe.html";

// Asks the desktop to open the document or address; when it cannot, says so with the address.
void DokumentOeffnen(HWND parent, const std::string& address);

class TInfoBox : public CDialog {
public:
    static constexpr UINT kVorlage = 4340;
    static constexpr UINT kImage1 = 101, kTitelLabel = 102, kVersionLabel = 103, kMemo1 = 104, kMemo2 = 105;
    static constexpr UINT kEinstellBtn = 106, kHilfeBtn = 107;
    static constexpr UINT kLabel1 = 111, kPanel5 = 112, kPanel3 = 113;

    explicit TInfoBox(TToolForm& tool);
    ~TInfoBox() override;

    // When set, the settings dialog opens as soon as the box is shown; the box stays open behind it.
    bool SofortEinstellungen = false;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr UINT kSofortEinstellen = WM_APP + 1;
    void EinstellBtnClick();
    std::string HilfeSeite() const;
    // A clickable panel, with the hand over it, for the texts laid on it.
    void LinkErzeugen(TFarbPanel& panel, UINT id, const RECT& lage, COLORREF farbe);
    // A label on a panel; the panel gets the clicks on it.
    void Beschriften(size_t label, TFarbPanel& panel, const RECT& lage, const std::string& text, int punkte,
                     bool fett, bool unterstrichen, COLORREF farbe);

    TToolForm& tool_;
    HFONT titelFont_ = nullptr;
    TFarbPanel label1_, panel5_, panel3_;
    std::array<TShadowLabel, 6> texte_;
    TBitBtn2 einstellBtn_, hilfeBtn_, okBtn_;
};

} // namespace inkpane
