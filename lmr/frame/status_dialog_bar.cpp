/*
 * Keeps a bar in the main frame filled with one child window that an installed maker supplies.
 * CreateOnFrame makes the bar and then the content, and OnSize lays the content out again whenever
 * the bar's size changes. The maker is shared by the whole program, so it has to be installed
 * before CreateOnFrame for the content to appear at once.
 */
#include "lmr/frame/status_dialog_bar.h"

#include "platform/window/dialog_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CStatusDialogBar, CDialogBar)

namespace {

// An empty child template: the status window fills the bar.
const platform::DialogResource statusBarTemplate(platform::DialogTemplate{
    CStatusDialogBar::kTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 93, 12, "", 0, {}});

CStatusDialogBar::ContentMaker& StatusContentMaker() {
    static CStatusDialogBar::ContentMaker maker;
    return maker;
}

} // namespace

BEGIN_MESSAGE_MAP(CStatusDialogBar, CDialogBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CStatusDialogBar::SetContentMaker(ContentMaker maker) {
    StatusContentMaker() = std::move(maker);
}

CStatusDialogBar::CStatusDialogBar() = default;

CStatusDialogBar::~CStatusDialogBar() {
    // The content's window may already be gone with its parent, so the handle is tested first.
    if (m_content && m_content->m_hWnd != nullptr && ::IsWindow(m_content->m_hWnd))
        m_content->DestroyWindow();
}

BOOL CStatusDialogBar::CreateOnFrame(CWnd* frame) {
    if (!Create(frame, kTemplateId, kBarStyle | WS_VISIBLE, kBarId))
        return FALSE;
    m_sizeDefault.cy = kDefaultHeight;
    CreateStatusContent();
    return TRUE;
}

CWnd* CStatusDialogBar::CreateStatusContent() {
    if (const ContentMaker& maker = StatusContentMaker())
        m_content.reset(maker(this));
    LayoutContent();
    return m_content.get();
}

void CStatusDialogBar::OnSize(UINT type, int cx, int cy) {
    CDialogBar::OnSize(type, cx, cy);
    LayoutContent();
}

void CStatusDialogBar::LayoutContent() {
    if (!m_content || m_content->m_hWnd == nullptr || !::IsWindow(m_content->m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    // A client area of 500 by 20 gives a content window from -3 to 23, 26 pixels high.
    client.InflateRect(0, kContentOverhang);
    m_content->MoveWindow(&client, TRUE);
}

BOOL CStatusDialogBar::ShowOrHide(int show) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || m_hWnd == nullptr)
        return FALSE;
    const BOOL visible = show == -1 ? !IsWindowVisible() : show != 0;
    frame->ShowControlBar(this, visible, FALSE);
    return IsWindowVisible();
}

void CStatusDialogBar::RelayoutStatusWindow() {
    if (!m_content || m_content->m_hWnd == nullptr || !::IsWindow(m_content->m_hWnd))
        return;
    CRect client;
    m_content->GetClientRect(&client);
    // Moving a window to the size it already has brings no WM_SIZE, so the message is sent by hand
    // with the present size.
    m_content->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}
