/*
 * Fills a strip at the top of the main window with a web page and lays the program's menu bar into
 * it. Creating the strip first moves the menu bar in and then makes the page's dialog; if either
 * fails, the strip stays without a page. Each change of size places both again and cuts a hole
 * into the page where the menu bar lies. The strip's height and the menu bar's position come from
 * the options in the filter menu file. Mouse presses that reach the strip itself act like presses
 * on the main window's caption.
 */
#include "lmr/info/web/html_tool_bar.h"

#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/info/web/uo_html_view.h"

#include "common/config/ini_file.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CHtmlToolBar, CDialogBarBase)

BEGIN_MESSAGE_MAP(CHtmlToolBar, CDialogBarBase)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr char kBarSection[] = "IE菜单条";
constexpr int kFaceNumber = 1;

// The template has no controls of its own, because the contents are added in OnCreate.
const platform::DialogResource toolBarTemplate(platform::DialogTemplate{
    CHtmlToolBar::kTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 400, 14, "MS Shell Dlg", 9, {}});

int BarOption(const char* key, int fallback) {
    return ReadIniIntDefault(kBarSection, key, fallback, FilterMenuPath());
}
} // namespace

// The alignment picks a base position and the offsets are added last. In an area 800 wide starting
// at 0, a bar 300 wide gets left 250 when centred and 500 by default; an offset of 10 makes that
// 260 and 510.
CRect PlaceMenuBar(const CRect& area, CSize menuBar, const MenuBarPlacement& placement) {
    int left = 0;
    switch (placement.align) {
    case 1:
        left = area.left;
        break;
    case 2:
        left = area.left + (area.Width() - menuBar.cx) / 2;
        break;
    default:
        // A bar wider than the area starts at 0, so that its first items stay visible.
        left = std::max(0, static_cast<int>(area.right - menuBar.cx));
        break;
    }
    int top = 0;
    switch (placement.verticalAlign) {
    case 2:
        top = area.top + (area.Height() - menuBar.cy) / 2;
        break;
    case 3:
        // The area passed in by Arrange reaches below the strip by the growth; subtracting it puts
        // the bar's lower edge on the strip's own.
        top = std::max(0, static_cast<int>(area.bottom - menuBar.cy - CHtmlToolBar::kAreaGrowth));
        break;
    default:
        top = area.top;
        break;
    }
    left += placement.left;
    top += placement.top;
    return CRect(left, top, left + menuBar.cx, top + menuBar.cy);
}

CHtmlToolBar::CHtmlToolBar() = default;

CHtmlToolBar::~CHtmlToolBar() {
    // The page's window can be gone before this object is, so the handle is checked before
    // closing.
    if (m_dialog != nullptr && ::IsWindow(m_dialog->m_hWnd))
        m_dialog->Close();
}

BOOL CHtmlToolBar::CreateOn(CMainFrame* frame) {
    if (!Create(frame, kTemplateId, CBRS_TOP | WS_VISIBLE, kBarId))
        return FALSE;
    // OnCreate has already run inside Create, so the contents exist by now. The size is set
    // afterwards to take the place of any size that came from the template.
    m_sizeDefault = CSize(::GetSystemMetrics(SM_CXSCREEN), BarOption("高度", kDefaultHeight));
    return TRUE;
}

CMainFrame* CHtmlToolBar::Frame() const {
    return dynamic_cast<CMainFrame*>(GetParent());
}

CWnd* CHtmlToolBar::MenuBar() const {
    CMainFrame* frame = Frame();
    CWnd* bar = frame != nullptr ? frame->GetMenuControlBar() : nullptr;
    // The bar counts only while it is a child of this strip; otherwise Arrange leaves it where it
    // is and cuts no hole.
    return bar != nullptr && ::IsWindow(bar->m_hWnd) && bar->GetParent() == this ? bar : nullptr;
}

CSize CHtmlToolBar::MenuBarExtent() const {
    // The menu's items side by side, one cell each: the bar itself would stretch over the window.
    CMainFrame* frame = Frame();
    CMenu* menu = frame != nullptr ? frame->GetMenuBarMenu() : nullptr;
    const int items = menu != nullptr ? static_cast<int>(menu->GetMenuItemCount()) : 0;
    const CString options = FilterMenuPath();
    const int width =
        ReadIniIntDefault("选项", "菜单条内单元宽度", CExtMenuControlBar::kDefaultCellWidth, options);
    const int height =
        ReadIniIntDefault("选项", "菜单条内单元高度", CExtMenuControlBar::kDefaultCellHeight, options);
    // The items start after the bar's icon.
    CExtMenuControlBar* bar = frame != nullptr ? frame->GetMenuControlBar() : nullptr;
    // With items starting at 30 and six cells of 50, the width is 330. Without a menu the item
    // count is 0.
    return CSize((bar != nullptr ? bar->GetItemsLeft() : 0) + items * width, height);
}

int CHtmlToolBar::OnCreate(LPCREATESTRUCT create) {
    if (CDialogBarBase::OnCreate(create) == -1)
        return -1;
    // Read before the children are made, since the first WM_SIZE, which uses these values in
    // Arrange, follows WM_CREATE.
    m_placement.left = BarOption("Left", 0);
    m_placement.top = BarOption("Top", 0);
    m_placement.align = BarOption("Align", 0);
    m_placement.verticalAlign = BarOption("V_Align", 0);
    CMainFrame* frame = Frame();
    // Without the menu bar the tool bar stays an empty strip.
    if (frame == nullptr || !frame->CreateMenuBarIn(this))
        return 0;
    // Inside the page the bar draws its items only: the page is its background and caption.
    frame->GetMenuControlBar()->SetMode(CExtMenuControlBar::kModeNoPainter);
    // The constructor already creates the window, so a failure shows as a null handle. The object
    // is then deleted here, and m_dialog is not set to it.
    auto* dialog =
        new CHtmlInfoDlg(this, reinterpret_cast<CZovBaseDialog**>(&m_dialog), kPageName, kFaceNumber,
                         CHtmlInfoDlg::kToolBarKind, CHtmlInfoDlg::kToolBarTemplate, 1);
    if (dialog->m_hWnd == nullptr) {
        delete dialog;
        return 0;
    }
    m_dialog = dialog;
    if (CUOHtmlView* view = m_dialog->EnsureView())
        view->m_captionMode = CUOHtmlView::kWholeViewCaption;
    return 0;
}

void CHtmlToolBar::OnPaint() {
    // Draws nothing, but constructing the paint context validates the window; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
}

void CHtmlToolBar::OnLButtonDblClk(UINT flags, CPoint point) {
    if (CMainFrame* frame = Frame())
        frame->ShowWindow(frame->IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
    CDialogBarBase::OnLButtonDblClk(flags, point);
}

void CHtmlToolBar::OnLButtonDown(UINT flags, CPoint point) {
    CMainFrame* frame = Frame();
    // A maximised window is not dragged. Otherwise the press is passed on as one on the caption,
    // which needs screen coordinates, and Windows then moves the window with the mouse.
    if (frame != nullptr && !frame->IsZoomed()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        frame->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
    CDialogBarBase::OnLButtonDown(flags, point);
}

void CHtmlToolBar::OnSize(UINT type, int cx, int cy) {
    CDialogBarBase::OnSize(type, cx, cy);
    Arrange();
}

void CHtmlToolBar::Arrange() {
    CRect area;
    GetClientRect(&area);
    // The page reaches beyond the strip by the growth above and below: the area's top becomes
    // minus the growth and its height gains twice that amount.
    area.InflateRect(0, kAreaGrowth);
    CRect menuRect;
    if (CWnd* menuBar = MenuBar()) {
        menuRect = PlaceMenuBar(area, MenuBarExtent(), m_placement);
        menuBar->MoveWindow(&menuRect, TRUE);
    }
    // During creation there may be no page yet; the menu bar has been placed by then all the same.
    if (m_dialog == nullptr || !::IsWindow(m_dialog->m_hWnd))
        return;
    m_dialog->MoveWindow(&area, TRUE);
    if (!m_dialog->IsWindowVisible())
        m_dialog->ShowWindow(SW_SHOW);
    // The page has a hole where the menu bar lies, so the bar below it shows through.
    CRect hole = menuRect;
    // The region is measured from the page's own corner, which lies above the strip by the growth.
    // With a growth of 2, a menu bar at 5 needs its hole at 7.
    hole.OffsetRect(0, kAreaGrowth);
    // After SetWindowRgn this region belongs to the system and must not be deleted here; only the
    // cut is. Without a menu bar the cut is empty and the page stays whole.
    HRGN page = ::CreateRectRgn(0, 0, area.Width(), area.Height());
    HRGN cut = ::CreateRectRgnIndirect(&hole);
    ::CombineRgn(page, page, cut, RGN_XOR);
    ::DeleteObject(cut);
    ::SetWindowRgn(m_dialog->m_hWnd, page, TRUE);
}

// The caller owns the bar. Null comes back when there is no frame or the window cannot be created,
// but a strip without a page still counts as made.
std::unique_ptr<CControlBar> MakeHtmlToolBar(CMainFrame* frame) {
    auto bar = std::make_unique<CHtmlToolBar>();
    if (frame == nullptr || !bar->CreateOn(frame))
        return nullptr;
    return bar;
}
