/*
 * Lets the user pick a colour by typing red, green and blue as numbers into a common form, and
 * wraps that in a dialog class. An answer from AskModalAnswer is taken first, and the form is then
 * not shown. On both ways rgbResult is written only on acceptance, so a cancel keeps the caller's
 * value.
 */
#include "platform/controls/color_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/controls/common_dialog_form.h"

using namespace platform;

BOOL ChooseColor(LPCHOOSECOLOR cc) {
    if (!cc)
        return FALSE;
    ModalRequest request;
    request.kind = ModalKind::Color;
    request.caption = "颜色";
    if (std::optional<ModalAnswer> answer = AskModalAnswer(request)) {
        if (answer->result != IDOK)
            return FALSE;
        cc->rgbResult = answer->color;
        return TRUE;
    }
    COLORREF initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0;
    auto text = [](int value) { return std::to_string(value); };
    std::vector<FormField> fields = {{"红(&R):", text(GetRValue(initial))},
                                     {"绿(&G):", text(GetGValue(initial))},
                                     {"蓝(&U):", text(GetBValue(initial))}};
    if (!RunCommonDialogForm(cc->hwndOwner, "颜色", fields))
        return FALSE;
    // Turns whatever was typed into a byte: "300" gives 255, "-5" gives 0, and text without a
    // leading number gives 0.
    auto channel = [](const std::string& s) {
        long v = std::strtol(s.c_str(), nullptr, 10);
        return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    cc->rgbResult = RGB(channel(fields[0].value), channel(fields[1].value), channel(fields[2].value));
    return TRUE;
}

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = m_custom;
    m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = ownerWindow();
    return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}
