#pragma once
// The settings dialog: pointer, start and end, wheel zoom, the automatic screenshot, the monitor,
// the size of the tool buttons, the two output folders and the extra colours. It edits a copy of
// the settings; only OK hands them back.
#include <array>

#include "inkpane/bit_btn2.h"
#include "inkpane/farb_panel.h"
#include "inkpane/num_edit.h"
#include "inkpane/settings.h"
#include "inkpane/translation.h"
#include "platform/window/dialog_wnd.h"

namespace inkpane {

class TEinstellungenForm : public CDialog {
public:
    static constexpr UINT kVorlage = 4330;
    static constexpr UINT kRadioMauszeiger1 = 101, kRadioMauszeiger2 = 102;
    static constexpr UINT kAutoOpenCheck = 103, kAutoCloseCheck = 104, kMausradZoomCheck = 105;
    static constexpr UINT kAutoScreenshotCheck = 106;
    static constexpr UINT kRadioScreen0 = 107, kRadioScreen1 = 108, kRadioScreen2 = 109;
    static constexpr UINT kToolSizeXEdit = 110, kToolSizeYEdit = 111;
    static constexpr UINT kScreenshotDirEdit = 112, kEmailDirEdit = 113, kOrdnerErklaerung = 114;
    static constexpr UINT kAnzZusatzColCombo = 115;
    static constexpr UINT kZusatzCol1Pan = 121; // .. 130
    static constexpr UINT kGroupBox1 = 131;     // .. 138
    static constexpr UINT kScreenshotOrdnerLab = 141, kEmailOrdnerLab = 142, kToolSizeXLab = 143;
    static constexpr UINT kToolSizeYLab = 144, kAnzZusatzFarbenLab = 145;

    // The texts are the forms' texts, translated or not.
    TEinstellungenForm(const Einstellungen& aktuell, const FormTexts& texte, CWnd* parent);

    // The settings with the dialog's values, after OK.
    const Einstellungen& Werte() const { return werte_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // F1 shows the dialog's help topic.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    void FormActivate();
    void ZusatzColPanClick(size_t index);

    Einstellungen werte_;
    const FormTexts& texte_;
    TNumEditZ toolSizeXEdit_, toolSizeYEdit_;
    std::array<TFarbPanel, 10> zusatzColPans_;
    TBitBtn2 okBtn_, abbrBtn_;
};

} // namespace inkpane
