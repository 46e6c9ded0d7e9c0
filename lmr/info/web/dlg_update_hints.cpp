/*
 * Shows the release notes in an embedded browser framed by a window that paints its own caption,
 * buttons and strips. Show makes the window or reuses it, and either way OpenUpdatePage picks the
 * server, makes or places the browser and navigates. The window and the browser handler are
 * separate process-wide objects: hiding keeps both, the window deletes itself once destroyed, and
 * the handler is released when the states are brought to rest. Painting, clicks, hover and hit
 * testing each work out their own zones from the window size, so a change of layout must be made
 * in all of them.
 */
#include "lmr/info/web/dlg_update_hints.h"

#include "lmr/frame/deployment_hosts.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/info/web/client_handler.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_dc.h"

#include <memory>
#include <string>

namespace {

constexpr int kFace = 3;
// The close zone a click hits, and the smaller one the pointer lights up.
constexpr int kCloseClickZone = 30;
// Distances from the right and top edges, both exclusive: in a client 800 wide the button lights
// for x 776 to 794 and y 6 to 24.
constexpr int kCloseHoverFrom = 5;
constexpr int kCloseHoverTo = 25;
constexpr int kEdge = 8;

const platform::DialogResource updateHintsTemplate(TerminalDialogTable(CDlgUpdateHints::kTemplate, "软件更新",
                                                                       WS_POPUP, 615, 345, {}));

// The process's one window and its browser; the browser outlives the window's hiding.
CDlgUpdateHints* g_window = nullptr;
std::unique_ptr<ClientHandler> g_browser;

const platform::RestingState kUpdateHintsState(
    "update notes window",
    [] { return g_window != nullptr || g_browser ? std::string("made") : std::string(); },
    [] {
        // The window goes before the browser. DestroyWindow ends in PostNcDestroy, which clears
        // g_window and deletes the object, so the pointer is not reset here.
        if (g_window != nullptr)
            g_window->DestroyWindow();
        g_browser.reset();
    });

} // namespace

CString UpdateNotesAddress(const CString& version) {
    const CString page = version + "/" + version + ".html";
    CString host = ReadIniText("IP", "ip", "", GetUserPath(kUserPathSettings, 0) + "F10.cfg");
    if (host.IsEmpty())
        host = ReadDeploymentHosts().companyData;
    const CString primary = CompanyDataUrl(host, page);
    if (!primary.IsEmpty() && GetPublicData()->IsUrlReachable(primary))
        return primary;
    return CompanyDataUrl(CompanyDataHost("ipex"), page);
}

BEGIN_MESSAGE_MAP(CDlgUpdateHints, CZovBaseDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CDlgUpdateHints::OnEraseBackground)
ON_MESSAGE(CDlgUpdateHints::kBrowserKeyMessage, &CDlgUpdateHints::OnBrowserKey)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDlgUpdateHints::CDlgUpdateHints() : CZovBaseDialog(kTemplate, nullptr) {
    SetBitmapNames();
}

// On the first call Create runs OnInitDialog, which already opens the page, so only a reused
// window calls OpenUpdatePage here.
CDlgUpdateHints* CDlgUpdateHints::Show() {
    if (g_window == nullptr) {
        auto* window = new CDlgUpdateHints;
        if (!window->Create(kTemplate, nullptr)) {
            delete window;
            return nullptr;
        }
        // Set only after Create succeeded, so a failed attempt leaves null and the next call tries
        // again.
        g_window = window;
    } else {
        g_window->OpenUpdatePage();
    }
    g_window->CenterWindow();
    g_window->ShowWindow(SW_SHOW);
    return g_window;
}

ClientHandler* CDlgUpdateHints::Browser() {
    return g_browser.get();
}

void CDlgUpdateHints::SetBitmapNames() {
    m_sideBitmap = "更新提示_侧边.bmp";
    m_bottomBitmap = "更新提示_底边.bmp";
    m_closeBitmap = "更新关闭_前.bmp";
    m_maximizeBitmap = "更新放大_前.bmp";
}

BOOL CDlgUpdateHints::OnInitDialog() {
    SetBitmapNames();
    OpenUpdatePage();
    return TRUE;
}

// Hides instead of ending the dialog, so the next Show finds the same window and browser.
void CDlgUpdateHints::OnCancel() {
    ShowWindow(SW_HIDE);
}

void CDlgUpdateHints::PostNcDestroy() {
    CZovBaseDialog::PostNcDestroy();
    if (g_window == this)
        g_window = nullptr;
    // Must come last: the window was made with new and owns itself, and no member may be touched
    // after this.
    delete this;
}

// A client of 800 by 600 gives left 7, top 35, right 793 and bottom 592.
CRect CDlgUpdateHints::ContentRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.left + kSideStrip, client.top + kCaptionHeight, client.right - kSideStrip,
                 client.bottom - kBottomStrip);
}

// Covers three cases: no handler yet, a handler with a live browser, and a handler whose browser
// has closed. A browser that cannot be made ends the call without navigating.
void CDlgUpdateHints::OpenUpdatePage() {
    const CString address = UpdateNotesAddress(GetProgramVersionText());
    if (!g_browser) {
        auto browser = std::make_unique<ClientHandler>();
        if (!browser->CreateBrowser(m_hWnd, ContentRect()))
            return;
        browser->SetNotification(m_hWnd, kBrowserKeyMessage);
        // The handler is stored only once its browser exists, so after a failure g_browser stays
        // null and the next show starts afresh.
        g_browser = std::move(browser);
    } else if (g_browser->GetBrowser() != nullptr) {
        g_browser->GetBrowser()->Place(ContentRect());
    } else if (!g_browser->CreateBrowser(m_hWnd, ContentRect())) {
        // The notes' page closed its own window: this show makes the next one.
        return;
    }
    // Without any server the address is empty and the browser keeps whatever it was showing.
    if (!address.IsEmpty())
        g_browser->GetBrowser()->Navigate(static_cast<LPCSTR>(address));
}

LRESULT CDlgUpdateHints::OnBrowserKey(WPARAM, LPARAM key) {
    if (key == VK_ESCAPE)
        OnCancel();
    return 0;
}

void CDlgUpdateHints::OnPaint() {
    CPaintDC dc(this);
    CRect c;
    GetClientRect(&c);
    // The fill stops two button widths short of the right edge because the maximise and close
    // pictures cover the rest. The middle of the window is left unpainted; the browser lies there.
    dc.FillSolidRect(CRect(c.left, c.top, c.right - 2 * kButtonWidth, c.top + kCaptionHeight), kBandColour);
    std::unique_ptr<CFont> font(CUOTools::CreateFontByName("宋体", 20, 2));
    CFont* previous = font != nullptr ? dc.SelectObject(font.get()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect title(c.left, c.top, c.right - kButtonWidth, c.top + kCaptionHeight);
    ::DrawText(dc.m_hDC, "软件更新", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must leave the device context before it is deleted. It is declared after dc, so it
    // is destroyed first, while dc still exists.
    if (previous != nullptr)
        dc.SelectObject(previous);
    // Chosen at each paint from the current zoom state, so maximising and restoring need no
    // bookkeeping of their own.
    m_maximizeBitmap = IsZoomed() ? "更新放大_后.bmp" : "更新放大_前.bmp";
    // The side strips fill what the band and bottom strip leave: a client 600 high gives 600 - 35
    // - 8 = 557.
    const int stripHeight = c.Height() - kCaptionHeight - kBottomStrip;
    DrawSkinBitmapStretched(&dc, c.right - kButtonWidth, c.top, kButtonWidth, kCaptionHeight, m_closeBitmap,
                            kFace);
    DrawSkinBitmapStretched(&dc, c.right - 2 * kButtonWidth, c.top, kButtonWidth, kCaptionHeight,
                            m_maximizeBitmap, kFace);
    DrawSkinBitmapStretched(&dc, c.left, c.top + kCaptionHeight, kSideStrip, stripHeight, m_sideBitmap,
                            kFace);
    DrawSkinBitmapStretched(&dc, c.left, c.bottom - kBottomStrip, c.Width(), kBottomStrip, m_bottomBitmap,
                            kFace);
    DrawSkinBitmapStretched(&dc, c.right - kSideStrip, c.top + kCaptionHeight, kSideStrip, stripHeight,
                            m_sideBitmap, kFace);
}

// In a client 800 wide and for y below 30, x from 771 hides the window and x from 735 to 763
// toggles between maximised and restored.
void CDlgUpdateHints::OnLButtonDown(UINT, CPoint point) {
    CRect c;
    GetClientRect(&c);
    if (point.x > c.Width() - kCloseClickZone && point.y < kCloseClickZone) {
        OnCancel();
        return;
    }
    if (point.y < kCloseClickZone && point.x > c.Width() - 66 && point.x < c.Width() - kButtonWidth)
        ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
}

void CDlgUpdateHints::OnMouseMove(UINT nFlags, CPoint point) {
    CRect c;
    GetClientRect(&c);
    const bool over = point.x > c.Width() - kCloseHoverTo && point.x < c.Width() - kCloseHoverFrom &&
                      point.y > kCloseHoverFrom && point.y < kCloseHoverTo;
    m_closeBitmap = over ? "更新关闭_后.bmp" : "更新关闭_前.bmp";
    CRect strip(c.right - 35, c.top, c.right, c.top + kCaptionHeight);
    InvalidateRect(&strip, TRUE);
    CZovBaseDialog::OnMouseMove(nFlags, point);
}

// The point and rectangle are in screen coordinates. The caption test comes first, so the band
// drags even at its far left, where HTLEFT would otherwise win; the two buttons are left out of
// it. Left and right are tested before top and bottom, so a corner sizes the width only.
LRESULT CDlgUpdateHints::OnNcHitTest(CPoint point) {
    CRect w;
    GetWindowRect(&w);
    if (point.y > w.top + 5 && point.y < w.top + 25 && point.x < w.right - 2 * kButtonWidth)
        return HTCAPTION;
    if (point.x <= w.left + kEdge)
        return HTLEFT;
    if (point.x >= w.right - kEdge)
        return HTRIGHT;
    if (point.y <= w.top + kEdge)
        return HTTOP;
    if (point.y >= w.bottom - kEdge)
        return HTBOTTOM;
    return CZovBaseDialog::OnNcHitTest(point);
}

// Turns a press on an edge into the system's sizing command. SC_SIZE is 0xF000 with its low four
// bits free for the edge, so HTLEFT sends 0xF001. Other hit codes, the caption among them, are
// left to the base class call.
void CDlgUpdateHints::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    CZovBaseDialog::OnNcLButtonDown(nHitTest, point);
    UINT edge = 0;
    switch (nHitTest) {
    case HTTOP:
        edge = WMSZ_TOP;
        break;
    case HTBOTTOM:
        edge = WMSZ_BOTTOM;
        break;
    case HTLEFT:
        edge = WMSZ_LEFT;
        break;
    case HTRIGHT:
        edge = WMSZ_RIGHT;
        break;
    default:
        return;
    }
    SendMessage(WM_SYSCOMMAND, SC_SIZE | edge, MAKELPARAM(point.x, point.y));
}

void CDlgUpdateHints::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    // Sizing can happen before the first browser is made or after its page closed itself, so both
    // the handler and its browser are checked.
    if (g_browser && g_browser->GetBrowser() != nullptr) {
        g_browser->GetBrowser()->Place(ContentRect());
        // The buttons and strips hang from the right and bottom edges, so a new size moves them
        // and the whole window is repainted.
        Invalidate();
    }
}

void CDlgUpdateHints::OnGetMinMaxInfo(MINMAXINFO* info) {
    // The base class fills the structure first; only the maximised height is then replaced.
    CZovBaseDialog::OnGetMinMaxInfo(info);
    // Maximised, the window stops above the taskbar.
    info->ptMaxSize.y = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION) +
                        ::GetSystemMetrics(SM_CYDLGFRAME);
}
