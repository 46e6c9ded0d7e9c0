#include "lmr/chat/view_video_web_draw.h"

#include "lmr/chat/video_play_web_dlg.h"

IMPLEMENT_DYNCREATE(CViewVideoWebDraw, CViewCutPage)

CViewVideoWebDraw::CViewVideoWebDraw(const std::vector<VideoUrlDataWeb>& courses) {
    SetCourses(courses);
}

CViewVideoWebDraw::~CViewVideoWebDraw() {
    if (m_window != nullptr && ::IsWindow(m_window->m_hWnd))
        m_window->DestroyWindow();
}

void CViewVideoWebDraw::SetCourses(const std::vector<VideoUrlDataWeb>& courses) {
    for (const VideoUrlDataWeb& course : courses) {
        const int category = course.category == "外汇"   ? kForex
                             : course.category == "黄金" ? kGold
                             : course.category == "原油" ? kCrudeOil
                                                         : 0;
        if (category == 0)
            continue;
        m_teacherName = course.analystName;
        CourseSlot& slot = m_slots[static_cast<size_t>(category - 1)];
        slot.address = course.address;
        slot.picture = course.image;
        slot.videoId = course.videoId;
        slot.present = true;
    }
}

void CViewVideoWebDraw::ShowCourseWindow(bool show) {
    if (m_window != nullptr)
        m_window->ShowDialogWindow(show ? SW_SHOW : SW_HIDE);
}

LRESULT CViewVideoWebDraw::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT made = CViewCutPage::WindowProc(message, wParam, lParam);
        if (made != -1 && m_window == nullptr) {
            auto window = std::make_unique<CVideoPlayWebDlg>(this);
            if (window->Create(CVideoPlayWebDlg::kTemplateId, this))
                m_window = std::move(window);
        }
        return made;
    }
    case WM_SIZE:
        if (m_window != nullptr)
            m_window->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
