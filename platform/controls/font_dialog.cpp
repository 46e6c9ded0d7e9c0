#include "platform/controls/font_dialog.h"

#include <cstdlib>
#include <cstring>

#include "platform/controls/common_dialog_form.h"

using namespace platform;

namespace {

constexpr char kDefaultFace[] = "宋体";
constexpr int kDefaultPoints = 9;

// Point size from a logical font height at 96 dots per inch (negative heights are character heights).
int pointsOf(LONG height) {
    LONG pixels = height < 0 ? -height : height;
    return pixels ? static_cast<int>((pixels * 72 + 48) / 96) : kDefaultPoints;
}

void setFace(LOGFONT& lf, const std::string& face) {
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
}

} // namespace

BOOL ChooseFont(LPCHOOSEFONT cf) {
    if (!cf || !cf->lpLogFont)
        return FALSE;
    LOGFONT& lf = *cf->lpLogFont;
    bool initial = (cf->Flags & CF_INITTOLOGFONTSTRUCT) && lf.lfFaceName[0];
    std::string face = initial ? lf.lfFaceName : kDefaultFace;
    int points = initial ? pointsOf(lf.lfHeight) : kDefaultPoints;

    ModalRequest request;
    request.kind = ModalKind::Font;
    request.caption = "字体";
    if (std::optional<ModalAnswer> answer = AskModalAnswer(request)) {
        if (answer->result != IDOK)
            return FALSE;
        if (!answer->face.empty())
            face = answer->face;
        if (answer->pointSize > 0)
            points = answer->pointSize;
        if (cf->Flags & CF_EFFECTS)
            cf->rgbColors = answer->color;
    } else {
        std::vector<FormField> fields = {{"字体(&F):", face}, {"大小(&S):", std::to_string(points)}};
        if (!RunCommonDialogForm(cf->hwndOwner, "字体", fields))
            return FALSE;
        if (!fields[0].value.empty())
            face = fields[0].value;
        int size = std::atoi(fields[1].value.c_str());
        if (size > 0)
            points = size;
    }
    if (!initial)
        lf = LOGFONT{};
    setFace(lf, face);
    lf.lfHeight = -((points * 96 + 36) / 72);
    if (!lf.lfWeight)
        lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    cf->iPointSize = points * 10;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    m_cf.lStructSize = sizeof m_cf;
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal() {
    m_cf.hwndOwner = ownerWindow();
    m_cf.lpLogFont = &m_lf;
    return ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}
