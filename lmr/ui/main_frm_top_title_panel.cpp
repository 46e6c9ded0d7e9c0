/*
 * Creates, places and feeds the strip's one child panel, an HTML dialog held in m_panel. Both
 * Create methods do nothing while m_panel is set, then go through MakePanel and place the window
 * once it exists. Placing depends on the group: the hypertext panel takes its size from the parent
 * frame, a web page takes the strip's own client area. Moving and navigating first check both the
 * pointer and the window handle.
 */
#include "lmr/ui/main_frm_top_title.h"

#include "lmr/info/web/html_info_dlg.h"
#include "lmr/info/web/uo_html_view.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/frame_wnd.h"

namespace {

constexpr const char* kWebSection = "WebButton";

// The group of the top row's last strip, which shows the web page of [WebButton] Url.
constexpr int kWebGroup = 20;
constexpr const char* kWebAddressKey = "Url";

} // namespace

bool CMainFrmTopTitle::MakePanel(const CString& page, int x, int y) {
    auto* panel = new CHtmlInfoDlg(this, reinterpret_cast<CZovBaseDialog**>(&m_panel), page, x, y,
                                   CHtmlInfoDlg::kPanelTemplate, 1);
    // The constructor's failure shows as a null m_hWnd; the callers then skip the placing because
    // this returns false.
    if (panel->m_hWnd == nullptr) {
        delete panel;
        return false;
    }
    m_panel = panel;
    m_panel->EnsureView();
    return true;
}

void CMainFrmTopTitle::CreateHypertextPanel() {
    if (m_panel == nullptr && MakePanel(m_source, m_panelX, m_panelY))
        PlaceHypertextPanel();
}

void CMainFrmTopTitle::CreateWebPanel() {
    if (m_panel != nullptr || m_group != kWebGroup)
        return;
    // For this group m_source names the settings file to read the address from, while
    // CreateHypertextPanel passes m_source on as the page itself.
    CString address =
        ReadIniStringDefault(kWebSection, kWebAddressKey, "", GetUserPath(kUserPathSettings, 0) + m_source);
    // Trimming first makes an address of blanks count as empty, and then no panel is made.
    address.Trim();
    if (address.IsEmpty())
        return;
    // The position (1, 0) is provisional, as PlacePanel moves the window over the whole client
    // area right after.
    if (MakePanel(address, 1, 0))
        PlacePanel();
}

void CMainFrmTopTitle::PlacePanel() {
    if (m_group == kHypertextGroup) {
        PlaceHypertextPanel();
        return;
    }
    // A web page covers the whole strip.
    if (m_panel == nullptr || m_panel->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_panel->MoveWindow(&client, TRUE);
}

void CMainFrmTopTitle::PlaceHypertextPanel() {
    if (m_panel == nullptr || m_panel->m_hWnd == nullptr)
        return;
    CRect place;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetClientRect(&place);
    else
        GetClientRect(&place);
    // Widens the panel past the frame's right edge by the width of a scroll bar. With a frame
    // client width of 1000, a scroll bar of 17 and m_leftWidth 80, the panel runs from x 80 to
    // 1017 and starts at y -4.
    place.right += ::GetSystemMetrics(SM_CXVSCROLL);
    place.left += m_leftWidth;
    place.top -= 4;
    m_panel->MoveWindow(&place, TRUE);
}

CWnd* CMainFrmTopTitle::GetPanelWindow() const {
    return m_panel;
}

CMoreHtmlView* CMainFrmTopTitle::GetPanelView() const {
    return m_panel != nullptr ? m_panel->GetView() : nullptr;
}

void CMainFrmTopTitle::NavigatePanel(const CString& page) {
    if (m_panel != nullptr && m_panel->m_hWnd != nullptr)
        m_panel->SetPage(page);
}
