#include "lmr/chat/video_play_tips_dlg.h"

#include "lmr/chart/chart_entries.h"
#include "lmr/chat/face_paths.h"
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
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, ChartColor("资讯前景颜色"));
            ::SetBkMode(dc, OPAQUE);
            ::SetBkColor(dc, ChartColor("资讯背景颜色"));
            return reinterpret_cast<LRESULT>(
                ::GetStockObject(IsDarkColourTemplate() ? BLACK_BRUSH : WHITE_BRUSH));
        }
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

void CVideoPlayTipsDlg::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    CRect client;
    GetClientRect(&client);
    HBRUSH background = ::CreateSolidBrush(ChartColor("资讯背景颜色"));
    ::FillRect(dc, &client, background);
    ::DeleteObject(background);
    ::EndPaint(m_hWnd, &paint);
    DrawTipsPicture();
}

void CVideoPlayTipsDlg::DrawTipsPicture() {
    CWnd* placeholder = GetDlgItem(kPictureId);
    if (placeholder == nullptr)
        return;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    placeholder->ShowWindow(SW_HIDE);
    CClientDC dc(this);
    DrawSkinBitmapStretched(&dc, rect, GetUserPath(kUserPathSettings, 0) + "livetips.bmp", -1);
}
