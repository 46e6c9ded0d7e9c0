#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/button_xp.h"

#include "platform/base/resting_state.h"
#include "platform/controls/button.h"
#include "platform/gdi/cdc.h"
#include "platform/window/dialog_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CDlgToolBarBase, CDialogBar)

namespace {

// The frames' bars are empty child templates: each bar places its own content.
const platform::DialogResource barTemplate(platform::DialogTemplate{
    CDlgToolBarBase::kBarTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 93, 12, "", 0, {}});
const platform::DialogResource secondBarTemplate(platform::DialogTemplate{
    CDlgToolBarBase::kSecondBarTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 93, 12, "", 0, {}});

// The class library's bar style bits a bar keeps from its creation style.
constexpr DWORD kCreateStyleMask = 0x40FFFF;
constexpr int kCloseButtonWidth = 16;
constexpr int kCloseButtonHeight = 15;
constexpr int kCloseButtonRight = 18;
constexpr int kCloseButtonTop = 2;

// The side a creation style asks for, first match wins.
DWORD SideOfStyle(DWORD style) {
    if (style & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return CDlgToolBarBase::kDockedTop;
    if (style & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        return CDlgToolBarBase::kDockedBottom;
    if (style & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        return CDlgToolBarBase::kDockedLeft;
    if (style & (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT))
        return CDlgToolBarBase::kDockedRight;
    return 0;
}

int g_lastPageType = -1;

const platform::RestingState lastPageTypeState(
    "last page type of the docking bars",
    [] { return g_lastPageType == -1 ? std::string() : "page type " + std::to_string(g_lastPageType); },
    [] { g_lastPageType = -1; });

} // namespace

BEGIN_MESSAGE_MAP(CDlgToolBarBase, CDialogBar)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_CREATE, &CDlgToolBarBase::OnCreateMsg)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_ERASEBKGND, &CDlgToolBarBase::OnEraseMsg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CDlgToolBarBase::GetLastPageType() {
    return g_lastPageType;
}

void CDlgToolBarBase::SetLastPageType(int pageType) {
    g_lastPageType = pageType;
}

CDlgToolBarBase::CDlgToolBarBase() {
    m_sizeDefault = CSize(1, 1);
    m_bAutoDelete = TRUE;
}

CDlgToolBarBase::~CDlgToolBarBase() = default;

BOOL CDlgToolBarBase::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    // The dialog bar measures itself by its template; the bar keeps the size its class chose.
    const CSize extent = m_sizeDefault;
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, (nStyle & kCreateStyleMask) | WS_VISIBLE, nID))
        return FALSE;
    m_sizeDefault = extent;
    m_dwPlacement = (m_dwPlacement & ~kAnySide) | SideOfStyle(nStyle) | (nStyle & kResizable);
    return TRUE;
}

ControlBarMap* CDlgToolBarBase::GetBarRegistry() const {
    CWnd* parent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (auto* page = dynamic_cast<CUOChildFrame*>(parent))
        return page->GetBarMap();
    if (auto* main = dynamic_cast<CMainFrame*>(parent))
        return main->GetBarMap();
    return nullptr;
}

int CDlgToolBarBase::GetExtent() const {
    if (HasStyle(kHorizontalSides))
        return m_sizeDefault.cy;
    if (HasStyle(kVerticalSides))
        return m_sizeDefault.cx;
    return 1;
}

void CDlgToolBarBase::SetExtent(int extent) {
    if (HasStyle(kHorizontalSides))
        m_sizeDefault.cy = extent;
    else if (HasStyle(kVerticalSides))
        m_sizeDefault.cx = extent;
}

UINT CDlgToolBarBase::SideCommand() const {
    switch (HasStyle(kAnySide)) {
    case kDockedTop:
        return kToTopCommand;
    case kDockedLeft:
        return kToLeftCommand;
    case kDockedBottom:
        return kToBottomCommand;
    case kDockedRight:
        return kToRightCommand;
    default:
        return 0;
    }
}

COLORREF CDlgToolBarBase::Inverse(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

LRESULT CDlgToolBarBase::OnEraseMsg(WPARAM wParam, LPARAM) {
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    const BOOL erased = OnEraseBkgnd(&dc);
    dc.Detach();
    return erased;
}

LRESULT CDlgToolBarBase::OnCreateMsg(WPARAM, LPARAM lParam) {
    return OnCreateBar(reinterpret_cast<LPCREATESTRUCT>(lParam)) == -1 ? -1 : 0;
}

int CDlgToolBarBase::OnCreateBar(LPCREATESTRUCT lpCreateStruct) {
    if (Default() == -1)
        return -1;
    static_cast<void>(lpCreateStruct);
    if (!HasCloseButton())
        return 0;
    // A flat-look button: a plain owner-drawn one would ask the bar to draw it, and the bar draws none.
    m_pCloseButton = std::make_unique<CButtonXP>(static_cast<int>(kCloseButtonId));
    if (!m_pCloseButton->Create("X", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                                kCloseButtonId)) {
        m_pCloseButton.reset();
        return -1;
    }
    return 0;
}

void CDlgToolBarBase::OnSize(UINT nType, int cx, int cy) {
    CDialogBar::OnSize(nType, cx, cy);
    if (std::abs(cx) + std::abs(cy) <= 0)
        return;
    if (m_pCloseButton && m_pCloseButton->m_hWnd != nullptr)
        m_pCloseButton->MoveWindow(cx - kCloseButtonRight, kCloseButtonTop, kCloseButtonWidth,
                                   kCloseButtonHeight);
    RecalcContentLayout();
}

HCURSOR CDlgToolBarBase::OnSetCursorBar(CRect& rect, int w, int mode) {
    const DWORD side = HasStyle(kAnySide);
    if (mode == kSizingEdgeArea) {
        switch (side) {
        case kDockedLeft:
            rect.left = rect.right - w;
            return ::LoadCursor(nullptr, IDC_SIZEWE);
        case kDockedTop:
            rect.top = rect.bottom - w;
            return ::LoadCursor(nullptr, IDC_SIZENS);
        case kDockedRight:
            rect.right = rect.left + w;
            return ::LoadCursor(nullptr, IDC_SIZEWE);
        case kDockedBottom:
            rect.bottom = rect.top + w;
            return ::LoadCursor(nullptr, IDC_SIZENS);
        default:
            return ::LoadCursor(nullptr, IDC_ARROW);
        }
    }
    if (mode == kContentArea) {
        switch (side) {
        case kDockedLeft:
            rect.bottom -= w;
            rect.right -= 1;
            break;
        case kDockedTop:
            rect.right -= w;
            rect.bottom -= 1;
            break;
        case kDockedRight:
            rect.bottom -= w;
            rect.left += 1;
            break;
        case kDockedBottom:
            rect.right -= w;
            rect.top += 1;
            break;
        default:
            break;
        }
        return nullptr;
    }
    switch (side) {
    case kDockedLeft:
        rect.left = rect.right - w;
        rect.top = rect.bottom - w;
        break;
    case kDockedTop:
        rect.top = rect.bottom - w;
        rect.left = rect.right - w;
        break;
    case kDockedRight:
        rect.right = rect.left + w;
        rect.top = rect.bottom - w;
        break;
    case kDockedBottom:
        rect.bottom = rect.top + w;
        rect.left = rect.right - w;
        break;
    default:
        break;
    }
    return nullptr;
}

CRect CDlgToolBarBase::AreaOf(int w, int mode) {
    CRect rect;
    GetClientRect(&rect);
    OnSetCursorBar(rect, w, mode);
    return rect;
}

void CDlgToolBarBase::OnMouseMove(UINT nFlags, CPoint point) {
    CDialogBar::OnMouseMove(nFlags, point);
    if (!HasStyle(kAnySide) || !HasStyle(kResizable))
        return;
    CRect edge;
    GetClientRect(&edge);
    if (HCURSOR cursor = OnSetCursorBar(edge, kSizingEdge, kSizingEdgeArea); edge.PtInRect(point))
        ::SetCursor(cursor);
}

void CDlgToolBarBase::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    DrawBackground(&dc, client.left, client.top, client.right, client.bottom);
    // The bar menu's square: a frame in the inverse of the background shows where it opens.
    const CRect square = AreaOf(kMenuSquare, kMenuSquareArea);
    if (HasStyle(kAnySide) && !square.IsRectEmpty()) {
        const COLORREF mark = Inverse(ChartColor("资讯背景颜色"));
        dc.Draw3dRect(&square, mark, mark);
    }
}

BOOL CDlgToolBarBase::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    const COLORREF background = ChartColor("资讯背景颜色");
    pDC->FillSolidRect(&client, background);
    if (client.Height() > 1)
        pDC->Draw3dRect(&client, Inverse(background), Inverse(background));
    return TRUE;
}

void CDlgToolBarBase::OnDestroy() {
    m_imageList.DeleteImageList();
    if (m_pCloseButton && m_pCloseButton->m_hWnd != nullptr)
        m_pCloseButton->DestroyWindow();
    ReleaseContent();
    CDialogBar::OnDestroy();
}

void CDlgToolBarBase::PostNcDestroy() {
    LeaveControlBarMap();
    CDialogBar::PostNcDestroy();
}

int CDlgToolBarBase::OnSettingsChanged(WPARAM, LPARAM) {
    return 0;
}

void CDlgToolBarBase::ReleaseContent() {}

void CDlgToolBarBase::DrawBackground(CDC*, int, int, int, int) {}

void CDlgToolBarBase::RecalcContentLayout() {}

CSize CDlgToolBarBase::GetFrameClientSize(CFrameWnd* frame) {
    if (frame == nullptr && m_hWnd != nullptr)
        frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return CSize(0, 0);
    CRect client;
    frame->GetClientRect(&client);
    return client.Size();
}

CSize CDlgToolBarBase::GetDefaultSize() {
    return GetFrameClientSize(nullptr);
}

int CDlgToolBarBase::FrameExtent() {
    const CSize client = GetFrameClientSize(nullptr);
    return HasStyle(kHorizontalSides) ? client.cy : client.cx;
}

void CDlgToolBarBase::SaveBarSize() {}

void CDlgToolBarBase::OnCloseButton() {
    ToggleBar(-1);
}

bool CDlgToolBarBase::HasCloseButton() {
    return false;
}

void CDlgToolBarBase::OnStockChanged(WORD) {}

BOOL CDlgToolBarBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id >= kCloseCommand && id <= kLastBarCommand) {
        OnBarCommand(id);
        return TRUE;
    }
    if (id == kCloseButtonId) {
        OnCloseButton();
        return TRUE;
    }
    return CDialogBar::OnCommand(wParam, lParam);
}

BOOL CDlgToolBarBase::PreTranslateMessage(MSG* pMsg) {
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR;
    // Up and Down move within the bar's own content.
    const bool arrow = pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN);
    if (key && !arrow) {
        auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (HasLiveWindow(page)) {
            frame->SetActiveViewEx(page, TRUE);
            page->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}
