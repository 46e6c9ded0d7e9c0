#include "lmr/frame/dialogs/dlg_tool_bar_status.h"

#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CDlgToolBarStatus, CDlgToolBarBase)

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

CWnd* CDlgToolBarStatus::EnsureHtmlStrip(int kind) {
    if (kind != kTopStrip && kind != kBottomStrip)
        return nullptr;
    CWnd*& strip = kind == kTopStrip ? m_pTopStrip : m_pBottomStrip;
    if (HasLiveWindow(strip))
        return strip;
    const CSize heights = StripHeights();
    if ((kind == kTopStrip ? heights.cx : heights.cy) == 0 || !StripMaker || m_hWnd == nullptr)
        return nullptr;
    const ButtonStripSpec spec{1, 1, kind == kTopStrip ? kTopStripPage : kBottomStripPage, 1, 2, 1};
    strip = StripMaker(this, spec, kStripTemplateId, kStripStyle, kStripTemplateId);
    RecalcContentLayout();
    return strip;
}

CWnd* CDlgToolBarStatus::CreateStatusContent() {
    CWnd* top = EnsureHtmlStrip(kTopStrip);
    CWnd* bottom = EnsureHtmlStrip(kBottomStrip);
    if (ContentMaker)
        m_content.reset(ContentMaker(this, top, bottom));
    // The strips stand in the status window's place; it drives them from out of sight.
    if ((top != nullptr || bottom != nullptr) && HasLiveWindow(m_content.get()))
        m_content->ShowWindow(SW_HIDE);
    RecalcContentLayout();
    return m_content.get();
}

void CDlgToolBarStatus::RecalcContentLayout() {
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const bool top = HasLiveWindow(m_pTopStrip);
    const bool bottom = HasLiveWindow(m_pBottomStrip);
    if (top && bottom) {
        const CSize heights = StripHeights();
        m_pTopStrip->MoveWindow(client.left, client.top, client.Width(), heights.cx, TRUE);
        m_pBottomStrip->MoveWindow(client.left, client.top + heights.cx, client.Width(), heights.cy, TRUE);
    } else if (top || bottom) {
        (top ? m_pTopStrip : m_pBottomStrip)->MoveWindow(&client, TRUE);
    } else if (HasLiveWindow(m_content.get())) {
        client.InflateRect(0, kContentOverhang);
        m_content->MoveWindow(&client, TRUE);
    }
}

void CDlgToolBarStatus::ReleaseContent() {
    if (HasLiveWindow(m_content.get()))
        m_content->DestroyWindow();
    m_content.reset();
    for (CWnd** strip : {&m_pTopStrip, &m_pBottomStrip}) {
        if (HasLiveWindow(*strip))
            (*strip)->DestroyWindow();
        *strip = nullptr;
    }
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
