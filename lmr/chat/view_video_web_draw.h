#pragma once
// One featured teacher's courses on the video page, by category (1 forex, 2 gold, 3 crude oil), in a
// view that hosts the course window over its whole client area. The course window reads and writes
// the selection and the slots here.
#include "lmr/chat/video_host_view.h"
#include "lmr/info/web/content_lists.h"

#include <array>
#include <memory>
#include <vector>

class CVideoPlayWebDlg;

struct CourseSlot {
    CString videoId;
    CString address;
    CString picture;
    bool present = false;
};

class CViewVideoWebDraw : public CVideoHostView {
    DECLARE_DYNCREATE(CViewVideoWebDraw)
public:
    static constexpr int kForex = 1;
    static constexpr int kGold = 2;
    static constexpr int kCrudeOil = 3;

    CViewVideoWebDraw() = default;
    explicit CViewVideoWebDraw(const std::vector<VideoUrlDataWeb>& courses);
    ~CViewVideoWebDraw() override;

    // A later course of a category replaces an earlier one; other categories are left out.
    void SetCourses(const std::vector<VideoUrlDataWeb>& courses);
    void ShowCourseWindow(bool show);

    int GetCategory() const { return m_category; }
    void SetCategory(int category) { m_category = category; }
    const CString& GetTeacherName() const { return m_teacherName; }
    // The slot of a category 1 to 3.
    const CourseSlot& Slot(int category) const { return m_slots[static_cast<size_t>(category - 1)]; }
    const CourseSlot& SelectedSlot() const { return Slot(m_category); }
    CVideoPlayWebDlg* GetCourseWindow() const { return m_window.get(); }

protected:
    void MakeHostedWindow() override;
    CWnd* HostedWindow() const override;

private:
    std::unique_ptr<CVideoPlayWebDlg> m_window;
    int m_category = kForex;
    CString m_teacherName;
    std::array<CourseSlot, 3> m_slots;
};
