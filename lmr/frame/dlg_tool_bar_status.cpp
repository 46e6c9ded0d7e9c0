#include "lmr/frame/dlg_tool_bar_status.h"

#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "platform/base/resting_state.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CDlgToolBarStatus, CDlgToolBarBase)

namespace {

CDlgToolBarStatus::ContentMaker& StatusContentMaker() {
    static CDlgToolBarStatus::ContentMaker maker;
    return maker;
}

const platform::RestingState contentMakerState(
    "status bar content maker",
    [] { return StatusContentMaker() ? std::string("installed") : std::string(); },
    [] { StatusContentMaker() = nullptr; });

} // namespace

void CDlgToolBarStatus::SetContentMaker(ContentMaker maker) {
    StatusContentMaker() = std::move(maker);
}

CDlgToolBarStatus::CDlgToolBarStatus() {
    // The bar's foot is the window's foot: it never stands at the sides.
    m_bOffersSideColumns = false;
    m_sizeDefault = m_sizeSaved = CDlgToolBarStatus::GetDefaultSize();
}

CDlgToolBarStatus::~CDlgToolBarStatus() = default;

CSize CDlgToolBarStatus::StripHeights() {
    const CString options = FilterMenuPath();
    return CSize(ReadIniIntDefault(kOptionsSection, kTopStripOption, 0, options),
                 ReadIniIntDefault(kOptionsSection, kBottomStripOption, 0, options));
}

CSize CDlgToolBarStatus::GetDefaultSize() {
    const CSize strips = StripHeights();
    const int sum = strips.cx + strips.cy;
    return CSize(kDefaultHeight, sum < 1 ? kDefaultHeight : sum);
}

int CDlgToolBarStatus::OnCreateBar(LPCREATESTRUCT) {
    return Default() == -1 ? -1 : 0;
}

void CDlgToolBarStatus::OnPaint() {
    CPaintDC dc(this);
}

BOOL CDlgToolBarStatus::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

CWnd* CDlgToolBarStatus::CreateStatusContent() {
    // FIXME: the hypertext strips "status_top.htm" and "status_bottom.htm" are not made; the status
    // window fills the bar at the height the options give it.
    if (const ContentMaker& maker = StatusContentMaker())
        m_content.reset(maker(this));
    RecalcContentLayout();
    return m_content.get();
}

void CDlgToolBarStatus::RecalcContentLayout() {
    if (!HasLiveWindow(m_content.get()))
        return;
    CRect client;
    GetClientRect(&client);
    client.InflateRect(0, kContentOverhang);
    m_content->MoveWindow(&client, TRUE);
}

void CDlgToolBarStatus::ReleaseContent() {
    if (HasLiveWindow(m_content.get()))
        m_content->DestroyWindow();
    m_content.reset();
}

BOOL CDlgToolBarStatus::ShowOrHide(int show) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || m_hWnd == nullptr)
        return FALSE;
    const BOOL visible = show == -1 ? !IsWindowVisible() : show != 0;
    frame->ShowControlBar(this, visible, FALSE);
    return IsWindowVisible();
}

void CDlgToolBarStatus::RelayoutStatusWindow() {
    if (!HasLiveWindow(m_content.get()))
        return;
    CRect client;
    m_content->GetClientRect(&client);
    m_content->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}
