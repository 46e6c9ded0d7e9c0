/*
 * Hosts a title strip on a dialog bar and passes window events to it. The strip is made in
 * OnCreate, followed by a hypertext panel for group 1 or a web panel for the others. Painting,
 * mouse and menu handlers hand their work to the strip and repaint when it reports a change, and
 * each tests for a strip first because there is none before OnCreate. Whatever changes the strip's
 * contents must lay it out again before the repaint.
 */
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/self_button.h"
#include "lmr/ui/title_strip_commands.h"

#include "lmr/frame/main_title_strip.h"
#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CMainFrmTopTitle, CDialogBarBase)

namespace {

// An empty strip: the groups are painted by the bar itself.
const platform::DialogResource stripTemplate(platform::DialogTemplate{
    CMainFrmTopTitle::kTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 400, 20, "", 0, {}});
// Top-aligned with a bottom border, tool tips and fly-by help.
constexpr UINT kStripBarStyle = 0x2830;
constexpr UINT kLastMenuCommand = 47;

} // namespace

BEGIN_MESSAGE_MAP(CMainFrmTopTitle, CDialogBarBase)
ON_WM_CREATE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CMainFrmTopTitle::OnEraseBackground)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_REGISTERED_MESSAGE(messages::HtmlClickUrlMessage(), &CMainFrmTopTitle::OnClickUrl)
ON_MESSAGE(CMainFrmTopTitle::kReloadButtonsMessage, &CMainFrmTopTitle::OnReloadButtons)
ON_MESSAGE(kNavigateTitlePanelMessage, &CMainFrmTopTitle::OnNavigatePanel)
END_MESSAGE_MAP()

CMainFrmTopTitle::CMainFrmTopTitle(int group, int layout, const CString& source, int panelX, int panelY,
                                   int noLeftWidth)
    : m_group(group), m_layout(layout), m_source(source), m_panelX(panelX), m_panelY(panelY),
      m_leftWidth(noLeftWidth != 0 ? 0 : ReadIniIntDefault("选项", "菜单条左边宽度", 0, FilterMenuPath())) {}

CMainFrmTopTitle::~CMainFrmTopTitle() = default;

CControlBar* CMainFrmTopTitle::CreateOnMainFrame(CFrameWnd* frame) {
    // The unique_ptr deletes the bar if the frame is null or creation fails; on success release
    // hands it over, and the caller gets a bare pointer.
    auto bar = std::make_unique<CMainFrmTopTitle>(kHypertextGroup, 1, kMainBarPage, 1, 1, 0);
    if (frame == nullptr || !bar->Create(frame, kMainBarTemplateId, kStripBarStyle | WS_VISIBLE, kMainBarId))
        return nullptr;
    bar->m_sizeDefault.cy = kMainBarHeight;
    return bar.release();
}

int CMainFrmTopTitle::OnCreate(LPCREATESTRUCT create) {
    if (CDialogBarBase::OnCreate(create) == -1)
        return -1;
    m_strip = MakeTitleStrip(m_group, m_layout, m_source, this);
    if (m_group == kHypertextGroup)
        CreateHypertextPanel();
    else
        CreateWebPanel();
    return 0;
}

CRect CMainFrmTopTitle::GetPreferredRect() const {
    return m_strip ? m_strip->GetPreferredRect() : CRect();
}

// Reports the background as erased without touching it, since OnPaint has the strip paint the
// client area; erasing first would flicker.
LRESULT CMainFrmTopTitle::OnEraseBackground(WPARAM, LPARAM) {
    return 1;
}

void CMainFrmTopTitle::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_strip)
        m_strip->PaintInto(&dc, client);
}

void CMainFrmTopTitle::OnSize(UINT type, int cx, int cy) {
    CDialogBarBase::OnSize(type, cx, cy);
    if (m_strip)
        m_strip->LayoutIn(CRect(0, 0, cx, cy));
    // The panel is a separate window, so laying out the strip does not move it.
    PlacePanel();
    Invalidate(FALSE);
}

void CMainFrmTopTitle::OnMouseMove(UINT, CPoint point) {
    if (!m_strip)
        return;
    if (m_strip->MouseMoveAt(point))
        Invalidate(FALSE);
    // Windows drops the request after one leave message. The flag avoids asking on every move,
    // OnMouseLeave resets it, and a failed call leaves it false, so the next move tries again.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_trackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
}

void CMainFrmTopTitle::OnMouseLeave() {
    m_trackingLeave = false;
    if (m_strip && m_strip->MouseLeft())
        Invalidate(FALSE);
}

void CMainFrmTopTitle::OnLButtonDown(UINT, CPoint point) {
    if (m_strip)
        m_strip->PressAt(point);
}

// Windows sends the second press of a quick pair as a double click, so without this every other
// fast click on a button would be lost.
void CMainFrmTopTitle::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

LRESULT CMainFrmTopTitle::OnClickUrl(WPARAM wParam, LPARAM lParam) {
    if (wParam != kClickUrlButtonRecord || lParam == 0)
        return 0;
    // The message carries the address of a button record, which must stay valid until the handler
    // returns.
    const auto* button = reinterpret_cast<const CSelfButton*>(lParam);
    return RunStripCommand(button->target, button->param, button->commandId);
}

BOOL CMainFrmTopTitle::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A zero lParam marks a menu or accelerator command, as controls send their window handle. Ids
    // 1 to 47 are offered to the strip first; one it does not run, or an id such as 48, goes to
    // the base class.
    if (lParam == 0 && id >= 1 && id <= kLastMenuCommand && m_strip && m_strip->RunMenuCommand(id))
        return TRUE;
    return CDialogBarBase::OnCommand(wParam, lParam);
}

LRESULT CMainFrmTopTitle::OnReloadButtons(WPARAM, LPARAM) {
    if (!m_strip)
        return 0;
    // Reload comes before the layout, so the positions are worked out for the newly read buttons.
    // The result is 1 once this is done and 0 without a strip.
    m_strip->Reload();
    CRect client;
    GetClientRect(&client);
    m_strip->LayoutIn(client);
    Invalidate(FALSE);
    return 1;
}

// The owner is not used here; the strip gets the number and the command, and is laid out anew over
// the present client area.
void CMainFrmTopTitle::UpdateLinkedGroup(CWnd*, int number, UINT command) {
    if (!m_strip)
        return;
    m_strip->TakeLinkedChoice(number, command);
    CRect client;
    GetClientRect(&client);
    m_strip->LayoutIn(client);
    Invalidate(FALSE);
}

LRESULT CMainFrmTopTitle::OnNavigatePanel(WPARAM, LPARAM lParam) {
    // The text is read while the message is handled, so the sender must keep it alive until then;
    // zero is ignored.
    if (lParam != 0)
        NavigatePanel(reinterpret_cast<LPCSTR>(lParam));
    return 0;
}
