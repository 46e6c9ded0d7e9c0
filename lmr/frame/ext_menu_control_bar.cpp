#include "lmr/frame/ext_menu_control_bar.h"

#include "lmr/views/menu_item_text.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

namespace {

constexpr int kItemMargin = 5;
constexpr int kTopButtonsGap = 6;
constexpr COLORREF kHotItemFill = RGB(58, 164, 243);
constexpr COLORREF kWhiteItemText = RGB(51, 51, 51);
constexpr COLORREF kBlackItemText = RGB(210, 212, 218);

} // namespace

BEGIN_MESSAGE_MAP(CExtMenuControlBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CExtMenuControlBar::CExtMenuControlBar() = default;
CExtMenuControlBar::~CExtMenuControlBar() = default;

BOOL CExtMenuControlBar::Create(CFrameWnd* frame, const MenuBarHooks& hooks, CSize cell, CWnd* parent) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return FALSE;
    m_hooks = hooks;
    m_frame = frame;
    m_cell = cell;
    SetBarStyleFromCreate(CBRS_ALIGN_TOP);
    const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                  parent != nullptr ? parent : frame, kBarId))
        return FALSE;
    // The left area's width is the options' once for the life of the bar.
    if (m_hooks.leftArea)
        m_leftWidth = std::max(0, m_hooks.leftArea(nullptr, nullptr, 0));
    m_pDockSite = frame;
    if (parent == nullptr || parent == frame)
        frame->AddControlBar(this);
    platform::SetMenuBarHost(frame->m_hWnd, this);
    return TRUE;
}

void CExtMenuControlBar::OnDestroy() {
    if (m_frame != nullptr && platform::GetMenuBarHost(m_frame->m_hWnd) == this)
        platform::SetMenuBarHost(m_frame->m_hWnd, nullptr);
    CControlBar::OnDestroy();
}

BOOL CExtMenuControlBar::IsTitleRow() const {
    // A bar inside another window's page is only the menu: the page carries the caption.
    if (m_frame != nullptr && m_hWnd != nullptr && ::GetParent(m_hWnd) != m_frame->m_hWnd)
        return FALSE;
    return m_frame == nullptr || (m_frame->GetStyle() & WS_CAPTION) != WS_CAPTION;
}

int CExtMenuControlBar::BarHeight() {
    const bool black = IsBlackSkin();
    const CSize band =
        m_bitmaps.SizeOf(GetSkinImagePath(SkinPictureName("title_LeftRight", black), TitleFace()));
    return std::max<int>(band.cy, m_cell.cy + 2 * kItemMargin);
}

CSize CExtMenuControlBar::CalcFixedLayout(BOOL bStretch, BOOL) {
    CRect client;
    if (m_frame != nullptr)
        m_frame->GetClientRect(&client);
    return CSize(bStretch ? 32767 : client.Width(), BarHeight());
}

HMENU CExtMenuControlBar::FrameMenu() const {
    return m_frame != nullptr ? ::GetMenu(m_frame->m_hWnd) : nullptr;
}

void CExtMenuControlBar::Layout() {
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    m_buttons = CExtBarMdiRightButton::MakeInfo(
        this, CExtBarMdiRightButton::kMinimizeRestoreShown | CExtBarMdiRightButton::kCloseShown, false);
    m_nRightReserve = IsTitleRow() ? CExtBarMdiRightButton::Extent(m_buttons, true) : 0;
    CExtBarMdiRightButton::Layout(
        m_buttons,
        m_nRightReserve > 0 ? CRect(client.right - m_nRightReserve, 0, client.right, height) : CRect(), true);
    m_rcTitle = CRect(0, 0, std::max<LONG>(0, client.right - m_nRightReserve), height);

    int x = GetItemsLeft();
    m_itemRects.clear();
    const int count = ::GetMenuItemCount(FrameMenu());
    const int top = (height - m_cell.cy) / 2;
    for (int i = 0; i < count; ++i) {
        m_itemRects.emplace_back(x, top, x + m_cell.cx, top + m_cell.cy);
        x += m_cell.cx;
    }
    // The row of picture buttons keeps clear of the centred caption.
    CClientDC measure(this);
    const int captionLeft = m_rcTitle.CenterPoint().x - MenuBarCaptionWidth(&measure) / 2 - kTopButtonsGap;
    m_rcTopButtons = CRect(x + kTopButtonsGap, 0, std::max(x + kTopButtonsGap, captionLeft), height);
}

int CExtMenuControlBar::GetItemsLeft() {
    return 2 * kTitleIconMargin + TitleIconWidth(m_bitmaps) + m_leftWidth;
}

void CExtMenuControlBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    Layout();
    Invalidate(FALSE);
}

std::vector<RECT> CExtMenuControlBar::MenuItemRects() {
    Layout();
    std::vector<RECT> rects;
    for (CRect item : m_itemRects) {
        ClientToScreen(&item);
        rects.push_back(item);
    }
    return rects;
}

void CExtMenuControlBar::ShowHotMenuItem(int item) {
    m_hot = item;
    if (m_hWnd == nullptr)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CExtMenuControlBar::MenuChanged() {
    if (m_hWnd == nullptr)
        return;
    Layout();
    Invalidate(FALSE);
}

void CExtMenuControlBar::OnPaint() {
    CPaintDC target(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap surface;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&target) ||
        !surface.CreateCompatibleBitmap(&target, client.Width(), client.Height()))
        return;
    CBitmap* previous = memory.SelectObject(&surface);
    PaintBar(&memory);
    target.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

void CExtMenuControlBar::PaintBar(CDC* dc) {
    Layout();
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CRect title = m_rcTitle;
    if (m_hooks.paint) {
        if (IsTitleRow()) {
            if (title.right > 0)
                m_hooks.paint(dc, &title, 1, nullptr, nullptr);
        } else if (m_nMode != kModeNoPainter) {
            m_hooks.paint(dc, &title, 0, nullptr, nullptr);
        }
    }
    if (m_hooks.leftArea && m_leftWidth > 0 && !m_itemRects.empty()) {
        CRect left(m_itemRects.front().left - m_leftWidth, 0, m_itemRects.front().left, client.bottom);
        m_hooks.leftArea(dc, &left, 1);
    }
    PaintItems(dc);
    if (m_hooks.drawTopButtons && !m_rcTopButtons.IsRectEmpty()) {
        CRect top = m_rcTopButtons;
        m_hooks.drawTopButtons(dc, &top);
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CExtBarMdiRightButton::Paint(dc, m_buttons, cursor, m_buttonsHovered, m_buttonsPressed);
}

void CExtMenuControlBar::PaintItems(CDC* dc) {
    CMenu* menu = CMenu::FromHandle(FrameMenu());
    if (menu == nullptr)
        return;
    auto* oldFont = static_cast<CFont*>(dc->SelectStockObject(DEFAULT_GUI_FONT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF normal = IsBlackSkin() ? kBlackItemText : kWhiteItemText;
    for (size_t i = 0; i < m_itemRects.size(); ++i) {
        CRect item = m_itemRects[i];
        const bool hot = static_cast<int>(i) == m_hot;
        if (hot)
            dc->FillSolidRect(&item, kHotItemFill);
        const COLORREF oldColour = dc->SetTextColor(hot ? RGB(255, 255, 255) : normal);
        const CString caption = MenuItemCaption(menu, static_cast<int>(i));
        ::DrawText(*dc, caption, caption.GetLength(), &item,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SetTextColor(oldColour);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

int CExtMenuControlBar::ItemAt(CPoint point) const {
    for (size_t i = 0; i < m_itemRects.size(); ++i)
        if (m_itemRects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

UINT CExtMenuControlBar::TitleMessage(UINT message) const {
    return MAKELONG(message, IsTitleRow() ? 1 : 0);
}

bool CExtMenuControlBar::InTitle(CPoint point) const {
    return point.x > m_rcTitle.left && point.x < m_rcTitle.right && ItemAt(point) < 0;
}

void CExtMenuControlBar::OnLButtonDown(UINT flags, CPoint point) {
    CRect title = m_rcTitle;
    if (m_hooks.topButtonsMouse &&
        m_hooks.topButtonsMouse(this, flags, point.x, point.y, &title, WM_LBUTTONDOWN))
        return;
    if (CExtBarMdiRightButton::HitButton(m_buttons, point) != 0) {
        m_buttonsPressed = true;
        SetCapture();
        Invalidate(FALSE);
        return;
    }
    if (ItemAt(point) >= 0 && m_frame != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        platform::TrackMenuBar(m_frame->m_hWnd, screen);
        return;
    }
    if (InTitle(point) && m_hooks.titleMouse)
        m_hooks.titleMouse(this, flags, point.x, point.y, &title, TitleMessage(WM_LBUTTONDOWN));
}

void CExtMenuControlBar::OnLButtonDblClk(UINT flags, CPoint point) {
    CRect title = m_rcTitle;
    if (m_hooks.topButtonsMouse &&
        m_hooks.topButtonsMouse(this, flags, point.x, point.y, &title, WM_LBUTTONDBLCLK))
        return;
    if (CExtBarMdiRightButton::HitButton(m_buttons, point) != 0 || ItemAt(point) >= 0) {
        OnLButtonDown(flags, point);
        return;
    }
    if (InTitle(point) && m_hooks.titleMouse)
        m_hooks.titleMouse(this, flags, point.x, point.y, &title, TitleMessage(WM_LBUTTONDBLCLK));
}

void CExtMenuControlBar::OnLButtonUp(UINT, CPoint point) {
    if (!m_buttonsPressed)
        return;
    m_buttonsPressed = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate(FALSE);
    CExtBarMdiRightButton::Click(m_buttons, point);
}

void CExtMenuControlBar::OnMouseMove(UINT flags, CPoint point) {
    CRect title = m_rcTitle;
    if (m_hooks.topButtonsMouse)
        m_hooks.topButtonsMouse(this, flags, point.x, point.y, &title, WM_MOUSEMOVE);
    if (m_rcTitle.PtInRect(point) && m_hooks.hover)
        m_hooks.hover(this, flags, point.x, point.y, &title, WM_MOUSEMOVE);
    const bool overButtons = CExtBarMdiRightButton::HitButton(m_buttons, point) != 0;
    if (overButtons != m_buttonsHovered) {
        m_buttonsHovered = overButtons;
        Invalidate(FALSE);
    }
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT leave{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_trackingLeave = ::TrackMouseEvent(&leave) != FALSE;
    }
}

void CExtMenuControlBar::OnMouseLeave() {
    m_trackingLeave = false;
    m_buttonsHovered = false;
    CRect title = m_rcTitle;
    if (!title.IsRectEmpty() && m_hooks.leave)
        m_hooks.leave(this, &title);
    Invalidate(FALSE);
}
