/*
 * Builds the bar on a frame, paints it and turns a double click into a toggle of that frame. The
 * bar stores neither the title nor whether the frame is stretched: OnPaint asks the parent for
 * both each time, then tries the skin's strip first and falls back to the system caption colours.
 */
#include "lmr/ui/dialog_bar_title.h"

#include "lmr/frame/child_frame.h"
#include "lmr/frame/skin_title_parts.h"

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDialogBarTitle, CDialogBarBase)

namespace {
// An empty strip: the bar paints its title itself.
const platform::DialogResource titleBarTemplate(platform::DialogTemplate{
    CDialogBarTitle::kTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 11, "", 0, {}});
constexpr int kTitleTextIndent = 6;
} // namespace

BEGIN_MESSAGE_MAP(CDialogBarTitle, CDialogBarBase)
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CControlBar* CDialogBarTitle::CreateOnFrame(CChildFrame* frame) {
    auto bar = std::make_unique<CDialogBarTitle>();
    // The null test stands first, so Create is not tried without a frame. On either failure the
    // unique_ptr deletes the bar.
    if (frame == nullptr || !bar->Create(frame, kTemplateId, kBarStyle | WS_VISIBLE, kBarId))
        return nullptr;
    return bar.release();
}

void CDialogBarTitle::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString title;
    if (CWnd* frame = GetParent())
        frame->GetWindowText(title);
    // The skin's strip when the settings folder has its picture, with the button the double click
    // stands for; the caption colours otherwise.
    const auto* frame = dynamic_cast<CChildFrame*>(GetParent());
    const DWORD button = frame != nullptr && frame->IsStretched() ? kChartTitleRestore : kChartTitleMaximise;
    // A nonzero result means the strip is painted; returning here keeps the fill below from
    // covering it.
    if (DrawTitleChartBar(&dc, &client, button, CString(), title) != 0)
        return;
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_ACTIVECAPTION));
    CRect text = client;
    // Only the copy is indented; the fill above has already reached the bar's left edge.
    text.left += kTitleTextIndent;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
    ::DrawText(dc.m_hDC, title, title.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CDialogBarTitle::OnLButtonDblClk(UINT, CPoint) {
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParent()))
        frame->ToggleMaximize();
}
