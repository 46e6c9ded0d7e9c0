/*
 * Shows one news flash in a small pop-up that slides in from the right edge of the work area, with
 * the text drawn by an embedded browser from a page written to disk. ShowItem and TakeItem store
 * the flash, show the window and let EnsureBrowser write the page and create the browser if there
 * is none. The slide timer then drives SlideLayout until the full width is out, and only then is
 * the browser placed and the page loaded. The colour template decides the page colours and the
 * bitmaps, through the m_dark flag that ApplyLook refreshes.
 */
#include "lmr/info/news/flash/dlg_rt.h"

#include "common/config/user_path.h"
#include "common/controls/customs_mem_dc.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/info/news/flash/flash_html.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_cool_tab.h"
#include "platform/base/native_path.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

namespace {

constexpr UINT kPlaceholderId = static_cast<UINT>(-1);

// The one control only marks the spot for the browser: EnsureBrowser hides it and hands its client
// rectangle to CreateBrowser.
const platform::DialogResource kPopupTemplate(platform::DialogTemplate{
    CDlgRt::kTemplateId,
    "",
    0x80000048,
    0,
    0,
    0,
    250,
    104,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(kPlaceholderId), "STATIC", "", 0, 123, 33, 20, 20}}});

// What differs between the two looks. The face number picks the image folder and the suffix is
// part of each bitmap's name, so both must fit the files on disk.
struct PopupLook {
    const char* text;
    FlashPageColours page;
    int face;
    const char* suffix;
};
constexpr PopupLook kDarkLook = {"#ffffff", {"#686868", "#3c3c3c", "#868686", "#323232", "#3A3A3A"}, 5, "黑"};
constexpr PopupLook kWhiteLook = {
    "#3A3A3A", {"#bdd3f2", "#edf4ff", "#ebebeb", "#edf4ff", "#edf4ff"}, 3, "白"};
// One page file for each row of the stack, so pop-ups in different rows don't overwrite each
// other's text.
constexpr const char* kPageNames[] = {"html\\RtKx.html", "html\\RtKx1.html", "html\\RtKx2.html"};
constexpr COLORREF kLinkColour = RGB(171, 178, 186);

const PopupLook& LookOf(bool dark) {
    return dark ? kDarkLook : kWhiteLook;
}

// The close button in the dark look gives 实时关闭_黑_前.bmp, and 实时关闭_黑_后.bmp under the mouse.
CString ButtonImage(const char* role, bool dark, bool hover) {
    CString name;
    name.Format("实时%s_%s_%s.bmp", role, LookOf(dark).suffix, hover ? "后" : "前");
    return name;
}

// Both bounds are excluded: Inside(5, y, 28) holds for 6 to 27.
bool Inside(int low, int value, int high) {
    return low < value && value < high;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgRt, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_ERASEBKGND, &CDlgRt::OnEraseBackground)
END_MESSAGE_MAP()

bool FlashDarkLook() {
    CString colour, font, key;
    CPublicData* data = GetPublicData();
    // Without the data the colour name stays empty, which selects the white look.
    if (data != nullptr)
        data->GetCurrentTemplates(colour, font, key);
    return colour == "黑色经典";
}

CDlgRt::CDlgRt(int kind) : CZovBaseDialog(kTemplateId, nullptr), m_kind(kind) {
    ApplyLook();
}

void CDlgRt::ApplyLook() {
    m_dark = FlashDarkLook();
}

BOOL CDlgRt::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION, 0);
    return TRUE;
}

void CDlgRt::PostNcDestroy() {
    // The object frees itself with its window, so it must come from new and must not be used once
    // the window is destroyed.
    delete this;
}

CString CDlgRt::ImagePath(const char* name) const {
    CString path;
    path.Format("%sFace\\%i\\images\\%s", GetAppPath().GetString(), LookOf(m_dark).face, name);
    return path;
}

void CDlgRt::SetNormalImages() {
    m_closeImage = ButtonImage("关闭", m_dark, false);
    m_settingsImage = ButtonImage("设置", m_dark, false);
    m_zoomImage = ButtonImage("放大", m_dark, false);
}

void CDlgRt::ResetSlide() {
    SetNormalImages();
    m_slideWidth = 0;
}

void CDlgRt::LoadPage() {
    if (platform::WebView* browser = m_handler.GetBrowser())
        browser->Navigate("file://" + platform::NativePath(static_cast<LPCSTR>(m_pagePath)));
}

LRESULT CDlgRt::OnEraseBackground(WPARAM, LPARAM) {
    // Reports the background as erased. OnPaint covers the whole client area through a memory DC,
    // and erasing first would make each slide step flicker.
    return 1;
}

CRect CDlgRt::BrowserRect() const {
    CRect client;
    GetClientRect(&client);
    // An article leaves 33 pixels at the bottom for the >> link that OnPaint draws, other kinds
    // leave 10. A client of 375 by 170 with an article gives 80, 45 to 360, 137.
    return CRect(client.left + 80, client.top + 45, client.right - 15,
                 client.bottom - (m_item.kind == kArticleKind ? 33 : 10));
}

void CDlgRt::SlideLayout() {
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    RECT work = {};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Each row sits one window height and 2 pixels above the one below. With a work area ending at
    // 1040 and a height of 170, row 1 has its bottom at 868 and its top at 698.
    const int bottom = work.bottom - (height + 2) * m_row;
    const int top = bottom - height;
    // The window keeps its full width and is pushed left step by step. Once less than one step is
    // left it snaps to the end: for a width of 300 and a step of 40, say, 240 still moves on,
    // while 280 becomes 300 and stops the timer.
    if (m_slideWidth <= width - kSlideStep) {
        MoveWindow(work.right - m_slideWidth, top, width, height, TRUE);
        KillTimer(kSlideTimer);
        SetTimer(kSlideTimer, kSlideMillis, nullptr);
        return;
    }
    m_slideWidth = width;
    KillTimer(kSlideTimer);
    MoveWindow(work.right - width, top, width, height, TRUE);
    if (platform::WebView* browser = m_handler.GetBrowser()) {
        browser->Place(BrowserRect());
        browser->Show(true);
        LoadPage();
    }
    ShowWindow(SW_SHOW);
}

void CDlgRt::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kSlideTimer) {
        CZovBaseDialog::OnTimer(nIDEvent);
        return;
    }
    m_slideWidth += kSlideStep;
    SlideLayout();
    Invalidate(FALSE);
}

void CDlgRt::ShowItem(const LatestFlashNewsRecord& record, int timerId) {
    // The cast assigns only the record part, so what NewsFlashItem adds keeps its values. A
    // timerId of 0 leaves the item's own id in place.
    static_cast<LatestFlashNewsRecord&>(m_item) = record;
    if (timerId != 0)
        m_item.timerId = timerId;
    m_shown = 1;
    ShowWindow(SW_SHOW);
    EnsureBrowser();
}

void CDlgRt::TakeItem(const NewsFlashItem& other) {
    m_item = other;
    m_shown = 1;
    ShowWindow(SW_SHOW);
    EnsureBrowser();
}

void CDlgRt::Reset() {
    ShowWindow(SW_HIDE);
    // The window is only hidden and the browser stays, so the next flash can use both again.
    m_item.timerId = -1;
    m_shown = 0;
}

void CDlgRt::EnsureBrowser() {
    m_pagePath = GetAppPath();
    if (m_row >= 0 && m_row < static_cast<int>(std::size(kPageNames)))
        m_pagePath += kPageNames[m_row];
    // The page has to be on disk before the LoadPage below navigates to it. With a browser already
    // there nothing is loaded here, and the new text appears when the slide ends, a reload is
    // counted in OnPaint or the skin is applied.
    WriteFlashPage();
    if (m_handler.GetBrowser() != nullptr)
        return;
    CWnd* placeholder = GetDlgItem(kPlaceholderId);
    if (placeholder == nullptr)
        return;
    placeholder->ShowWindow(SW_HIDE);
    CRect first;
    placeholder->GetClientRect(&first);
    if (m_handler.CreateBrowser(m_hWnd, first))
        LoadPage();
}

void CDlgRt::WriteFlashPage() {
    // The template may have changed since the last page, so the look is read again before the
    // colours are taken.
    ApplyLook();
    const PopupLook& look = LookOf(m_dark);
    CString page = FlashPageHead(look.page, " ; style='margin:0'>");
    page +=
        "<div  class=\"dedoru\" ><table border=\"0\"><tr><td valign=\"top\"><p style=\"margin:0px 0px 0px "
        "0px;line-height:120%;overflow:hidden;text-align:left;\t\t\t\t\t\t  \"><font color=";
    page += look.text;
    page += " size=\"2.75\" face=\"Microsoft YaHei\"></font><font color=\"";
    page += look.text;
    page += "\" size=\"2.75\" face=\"Microsoft YaHei\">" + FlashTextToHtml(m_item.text) +
            "</br></font></p></td></tr></table></div></body></html>";
    SaveFlashPage(m_pagePath, page);
}

void CDlgRt::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    CCustomsMemDC dc(&paint);
    dc.SetBkMode(TRANSPARENT);
    CString background;
    background.Format("实时_背景_%s.bmp", LookOf(m_dark).suffix);
    DrawSkinBitmapStretched(&dc, client, ImagePath(background), -1);
    // The buttons are 28 pixel cells counted from the right edge: close, settings, then zoom. The
    // mouse handlers measure from the same edge, so a moved cell has to be moved there too.
    DrawSkinBitmapStretched(&dc, CRect(width - 28, 0, width, kButtonHeight), ImagePath(m_closeImage), -1);
    DrawSkinBitmapStretched(&dc, CRect(width - 56, 0, width - 28, kButtonHeight), ImagePath(m_settingsImage),
                            -1);
    if (platform::WebView* browser = m_handler.GetBrowser()) {
        browser->Show(true);
        // Kinds count from 1 and the reload counters from 0. While a kind's counter is above zero,
        // each paint loads the page again and takes one off.
        const int index = m_kind - 1;
        if (index >= 0 && index < kPageReloadCounters && GetPageReloadCount(index) > 0) {
            LoadPage();
            CountDownPageReload(index);
        }
    }
    if (m_item.kind == kArticleKind) {
        dc.SetTextColor(kLinkColour);
        CRect link(width - 50, height - 33, width, height);
        ::DrawText(dc.m_hDC, ">>", -1, &link, DT_LEFT | DT_TOP);
    }
    DrawSkinBitmapStretched(&dc, CRect(width - 84, 0, width - 56, kButtonHeight), ImagePath(m_zoomImage), -1);
}

void CDlgRt::OnMouseMove(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const bool overRow = Inside(5, point.y, 28);
    // The spot that lights up is smaller than the cell: in a window 300 wide the close image
    // changes for x from 273 to 294 and y from 6 to 27.
    m_closeImage = ButtonImage("关闭", m_dark, overRow && Inside(w - 28, point.x, w - 5));
    m_settingsImage = ButtonImage("设置", m_dark, overRow && Inside(w - 56, point.x, w - 33));
    m_zoomImage = ButtonImage("放大", m_dark, overRow && Inside(w - 84, point.x, w - 61));
    for (int left : {w - 28, w - 56, w - 84}) {
        CRect cell(left, 0, left + kButtonWidth, kButtonHeight);
        InvalidateRect(&cell, FALSE);
    }
}

void CDlgRt::OnLButtonDown(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (point.x > w - 28 && point.y < 28 && m_owner != nullptr)
        m_owner->ClosePopup(this);
    // Only an article has the link. In a client of 300 by 170 it answers to x from 251 to 269 and
    // y from 141 to 159.
    if (m_item.kind == kArticleKind && Inside(w - 50, point.x, w - 30) && Inside(h - 30, point.y, h - 10))
        if (CDlgNewTable* web = CDlgNewTable::GetWebPopup())
            web->ShowPage(m_item.link, 0);
    if (Inside(w - 58, point.x, w - 28) && point.y < 28)
        OpenSettings();
    if (Inside(w - 84, point.x, w - 56) && point.y < 28) {
        // A minimised main window is restored, otherwise it is shown without taking the
        // activation. The command then goes to the active child frame, if there is one.
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd != nullptr)
            app->m_pMainWnd->ShowWindow(app->m_pMainWnd->IsIconic() ? SW_RESTORE : SW_SHOWNA);
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kPopupMenuCommand, 0);
    }
}

void CDlgRt::OpenSettings() {
    // The news settings dialog lives above the news flashes, with the tab bars' settings button; its
    // runner has the pop-ups read the settings again however the dialog ended.
    if (NewsSettingsRunner)
        NewsSettingsRunner();
}

void CDlgRt::OnCancel() {
    ShowWindow(SW_HIDE);
    if (m_owner != nullptr)
        m_owner->ClosePopup(this);
}

void CDlgRt::ApplySkin() {
    // Goes first because it refreshes m_dark, from which SetNormalImages builds the names, and
    // writes the file that LoadPage opens.
    WriteFlashPage();
    SetNormalImages();
    LoadPage();
    Invalidate(TRUE);
}
