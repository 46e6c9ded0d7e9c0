/*
 * Sorts course records into three fixed slots by category name and owns the window that plays
 * them. SetCourses fills the slots, and the hosted window, given this view as its parent, is
 * created by MakeHostedWindow and handed out by HostedWindow.
 */
#include "lmr/chat/view_video_web_draw.h"

#include "lmr/chat/video_play_web_dlg.h"

IMPLEMENT_DYNCREATE(CViewVideoWebDraw, CVideoHostView)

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
        // Reached only for a known category, so the last such course names the teacher. Slots that
        // the list doesn't mention keep what an earlier call put there.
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

void CViewVideoWebDraw::MakeHostedWindow() {
    auto window = std::make_unique<CVideoPlayWebDlg>(this);
    // m_window takes ownership only once Create succeeds; on failure the new object is deleted
    // here.
    if (window->Create(CVideoPlayWebDlg::kTemplateId, this))
        m_window = std::move(window);
}

CWnd* CViewVideoWebDraw::HostedWindow() const {
    return m_window.get();
}
