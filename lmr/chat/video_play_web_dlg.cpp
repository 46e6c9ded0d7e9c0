/*
 * Runs a small course player whose selection lives in the parent view; methods that need the
 * course fetch that view and do nothing when the parent is of another class. A category click
 * arrives as WM_COMMAND and leads through SelectCategory either to Play, which writes an HTML page
 * and loads it in a browser, or to ShowTeacherPicture, which hides the browser and draws a bitmap.
 * Presses on the picture buttons and the video area are caught earlier, in PreTranslateMessage, by
 * comparing the mouse position with the controls' rectangles.
 */
#include "lmr/chat/video_play_web_dlg.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chat/course_page.h"
#include "lmr/chat/featured_teachers.h"
#include "lmr/chat/video_panel_look.h"
#include "lmr/chat/video_panel_messages.h"
#include "lmr/chat/video_play_big_dlg.h"
#include "lmr/chat/view_video_web_draw.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/html_ctrl.h"
#include "lmr/settings/public_data.h"

#include "common/config/url_coding.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

// SS_NOTIFY makes a static control report its clicks as WM_COMMAND, which the three category
// labels rely on. WS_CLIPCHILDREN keeps the dialog's own painting off its visible children, the
// browser among them.
const platform::DialogResource kCourseTemplate(platform::DialogTemplate{
    CVideoPlayWebDlg::kTemplateId,
    "",
    WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL,
    0,
    0,
    0,
    208,
    118,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(CVideoPlayWebDlg::kNameId), "STATIC", "暂无", WS_VISIBLE, 0, 2, 36, 8},
     {static_cast<int>(CVideoPlayWebDlg::kForexId), "STATIC", "外汇", WS_VISIBLE | SS_NOTIFY, 43, 1, 16, 8},
     {static_cast<int>(CVideoPlayWebDlg::kGoldId), "STATIC", "黄金", WS_VISIBLE | SS_NOTIFY, 68, 1, 16, 8},
     {static_cast<int>(CVideoPlayWebDlg::kCrudeOilId), "STATIC", "原油", WS_VISIBLE | SS_NOTIFY, 93, 1, 16,
      8},
     {static_cast<int>(CVideoPlayWebDlg::kFullScreenId), "STATIC", "", WS_VISIBLE | SS_NOTIFY, 150, 1, 10,
      10},
     {static_cast<int>(CVideoPlayWebDlg::kFloatId), "STATIC", "", WS_VISIBLE | SS_NOTIFY, 169, 1, 10, 9},
     {static_cast<int>(CVideoPlayWebDlg::kMoreId), "STATIC", "", WS_VISIBLE | SS_NOTIFY, 187, 1, 10, 9},
     {static_cast<int>(CVideoPlayWebDlg::kVideoAreaId), "STATIC", "", WS_VISIBLE | SS_BLACKFRAME, 0, 11, 206,
      107}}});

// The order matters: category n is entry n - 1, so a click on kGoldId, at index 1, selects
// category 2.
constexpr UINT kCategoryIds[] = {CVideoPlayWebDlg::kForexId, CVideoPlayWebDlg::kGoldId,
                                 CVideoPlayWebDlg::kCrudeOilId};

} // namespace

CVideoPlayWebDlg::CVideoPlayWebDlg(CWnd* courseView)
    : CZovBaseDialog(kTemplateId, courseView), m_buttons(kFullScreenId, kFloatId, kMoreId),
      m_pagePath(GetProgramFolder() + "Setting\\kecheng.html") {}

// Defined here, where CHtmlCtrl is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CVideoPlayWebDlg::~CVideoPlayWebDlg() = default;

CViewVideoWebDraw* CVideoPlayWebDlg::CourseView() const {
    return dynamic_cast<CViewVideoWebDraw*>(GetParent());
}

CRect CVideoPlayWebDlg::ItemRect(UINT id) const {
    return DialogItemRect(*this, id);
}

BOOL CVideoPlayWebDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    PlayOrShowPicture();
    return TRUE;
}

void CVideoPlayWebDlg::SelectCategory(int category) {
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr)
        return;
    view->SetCategory(category);
    PlayOrShowPicture();
}

void CVideoPlayWebDlg::PlayOrShowPicture() {
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr)
        return;
    if (view->SelectedSlot().present)
        Play();
    else
        ShowTeacherPicture();
}

void CVideoPlayWebDlg::Play() {
    CViewVideoWebDraw* view = CourseView();
    CWnd* area = GetDlgItem(kVideoAreaId);
    if (view == nullptr || area == nullptr)
        return;
    // Made on first use and kept for later courses; when creation fails, m_browser stays null and
    // the next call tries again.
    if (m_browser == nullptr) {
        // The browser takes the area's place; the area stays, as the teacher picture's place.
        CRect rect = ItemRect(kVideoAreaId);
        auto browser = std::make_unique<CHtmlCtrl>();
        if (!browser->Create(nullptr, nullptr, WS_CHILD, rect, this, 0))
            return;
        m_browser = std::move(browser);
    }
    area->ShowWindow(SW_HIDE);
    const CourseSlot& slot = view->SelectedSlot();
    // Each course reuses the same path, so the page has to be written before the browser is sent
    // to it, or the earlier content would load.
    WriteCoursePageFile(m_pagePath, slot.present ? slot.address : CString(), kPageWidth, kPageHeight);
    m_browser->Navigate2(m_pagePath);
    m_browser->ShowWindow(SW_SHOW);
}

void CVideoPlayWebDlg::ShowTeacherPicture() {
    if (m_browser != nullptr)
        m_browser->ShowWindow(SW_HIDE);
    CViewVideoWebDraw* view = CourseView();
    CWnd* area = GetDlgItem(kVideoAreaId);
    if (view == nullptr || area == nullptr)
        return;
    const CRect rect = ItemRect(kVideoAreaId);
    area->ShowWindow(SW_HIDE);
    const CString picture = TeacherPicturePath(view->GetTeacherName(), view->GetCategory());
    if (picture.IsEmpty())
        return;
    CClientDC dc(this);
    DrawSkinBitmapStretched(&dc, rect, picture, -1);
}

void CVideoPlayWebDlg::OnPaint() {
    PaintVideoPageBackground(m_hWnd);
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr)
        return;
    m_buttons.PaintAll(*this);
    SetDlgItemText(kNameId, "  " + view->GetTeacherName());
    // With a course, the browser is a child window and paints itself; the teacher picture has no
    // window of its own and must be drawn again at each paint.
    if (!view->SelectedSlot().present)
        ShowTeacherPicture();
}

void CVideoPlayWebDlg::OnHover(const MSG& msg) {
    CPoint at = msg.pt;
    ScreenToClient(&at);
    for (UINT id : kCategoryIds)
        if (ItemRect(id).PtInRect(at))
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    m_buttons.FollowMouse(*this, at);
}

void CVideoPlayWebDlg::OnPress(const MSG& msg) {
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr)
        return;
    // The message carries screen coordinates, while the item rectangles are in the dialog's client
    // coordinates.
    CPoint at = msg.pt;
    ScreenToClient(&at);
    if (ItemRect(kFullScreenId).PtInRect(at))
        OpenBigWindow(true);
    else if (ItemRect(kFloatId).PtInRect(at))
        OpenBigWindow(false);
    else if (ItemRect(kMoreId).PtInRect(at))
        OpenCoursePage();
    else if (ItemRect(kVideoAreaId).PtInRect(at) && view->SelectedSlot().present)
        Play();
}

void CVideoPlayWebDlg::OpenBigWindow(bool maximised) {
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr || !view->SelectedSlot().present)
        return;
    CVideoPlayBigDlg::OpenCourse(view->SelectedSlot().address, maximised);
}

void CVideoPlayWebDlg::OpenCoursePage() {
    CViewVideoWebDraw* view = CourseView();
    if (view == nullptr)
        return;
    // A configured address is used as it stands and the id is joined on without a separator, so it
    // has to end where the id starts, as the fallback does with its slash.
    CString address = GetPublicData()->GetUrl("zhibo", "more");
    if (address.IsEmpty())
        address = "https://" + GetPublicData()->GetUrl("zhibo", "domain") + "/video/";
    // The id is the server's text: encoded, so it stays one piece of the path.
    address += UrlEncodePathSegment(view->SelectedSlot().videoId);
    if (CDlgNewTable* popup = CDlgNewTable::GetWebPopup())
        popup->ShowPage(address, CDlgNewTable::kVideoKind);
}

BOOL CVideoPlayWebDlg::PreTranslateMessage(MSG* pMsg) {
    // The test is whether there is an answer, not what it is: an answer of FALSE also returns here
    // and skips hover, press and the base class.
    if (const std::optional<BOOL> answer = VideoPanelFixedAnswer(*pMsg))
        return *answer;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        OnHover(*pMsg);
        break;
    case WM_LBUTTONDOWN:
        // The press is acted on but not consumed here, so a category label can still receive it
        // and send its WM_COMMAND.
        OnPress(*pMsg);
        break;
    default:
        break;
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

LRESULT CVideoPlayWebDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
        for (int category = 1; category <= 3; ++category) {
            // Only the control id in the low word is compared; the notification code in the high
            // word is ignored, so a double click selects the category again.
            if (LOWORD(wParam) == kCategoryIds[category - 1]) {
                SelectCategory(category);
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC: {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
        // Ids 10614 to 10620 run from the name to the last button. All of them but 10618 get the
        // label colours; the video area, 10613, lies below the range and goes to the base class.
        if (id == kFullScreenId || id < kNameId || id > kMoreId)
            break;
        return reinterpret_cast<LRESULT>(ColourVideoLabel(reinterpret_cast<HDC>(wParam)));
    }
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}
