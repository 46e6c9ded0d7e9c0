/*
 * Shows a line of text and a picture in a child dialog built from an in-memory template. The
 * picture control is only a placeholder: its rectangle says where the bitmap is stretched, and the
 * control itself is hidden. The picture is drawn at initialisation and again at each WM_PAINT,
 * since nothing drawn straight to the client area survives a repaint.
 */
#include "lmr/chat/video_play_tips_dlg.h"

#include "lmr/chat/video_panel_look.h"
#include "lmr/frame/skin_bitmaps.h"

#include "common/config/user_path.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

namespace {

const platform::DialogResource kTipsTemplate(platform::DialogTemplate{
    CVideoPlayTipsDlg::kTemplateId,
    "",
    WS_CHILD | DS_CONTROL,
    0,
    0,
    0,
    208,
    128,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(CVideoPlayTipsDlg::kTextId), "STATIC", "  直播时间：20:00-21:00", WS_VISIBLE, 0, 2,
      142, 8},
     {static_cast<int>(CVideoPlayTipsDlg::kPictureId), "STATIC", "", WS_VISIBLE | SS_BLACKFRAME, 0, 11, 206,
      116}}});

} // namespace

CVideoPlayTipsDlg::CVideoPlayTipsDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CVideoPlayTipsDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    DrawTipsPicture();
    return TRUE;
}

LRESULT CVideoPlayTipsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_CTLCOLORSTATIC:
        if (::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == static_cast<int>(kTextId)) {
            return reinterpret_cast<LRESULT>(ColourVideoLabel(reinterpret_cast<HDC>(wParam)));
        }
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

void CVideoPlayTipsDlg::OnPaint() {
    // The background goes first; painted after the picture, it would cover it.
    PaintVideoPageBackground(m_hWnd);
    DrawTipsPicture();
}

void CVideoPlayTipsDlg::DrawTipsPicture() {
    CWnd* placeholder = GetDlgItem(kPictureId);
    if (placeholder == nullptr)
        return;
    CRect rect;
    // A hidden window keeps its rectangle, so later calls still find the place after the first one
    // has hidden the control.
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    placeholder->ShowWindow(SW_HIDE);
    CClientDC dc(this);
    DrawSkinBitmapStretched(&dc, rect, GetUserPath(kUserPathSettings, 0) + "livetips.bmp", -1);
}
