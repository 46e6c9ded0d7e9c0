#pragma once
// The course window of a featured teacher on the video page: the teacher's name, three categories to
// choose from (forex, gold, crude oil), and a video area that plays the chosen category's course in a
// generated page, or shows the teacher's picture for a category without a course. Its buttons open
// the course in the large window, maximised or not, and the service's course page. It keeps no
// course of its own: the selection and the courses are its course view's.
#include "lmr/chat/video_picture_buttons.h"

#include "common/controls/zov_base_dialog.h"

#include <memory>

class CHtmlCtrl;
class CViewVideoWebDraw;

class CVideoPlayWebDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30929;
    static constexpr UINT kNameId = 10614;
    static constexpr UINT kForexId = 10615;
    static constexpr UINT kGoldId = 10616;
    static constexpr UINT kCrudeOilId = 10617;
    static constexpr UINT kFullScreenId = 10618;
    static constexpr UINT kFloatId = 10619;
    static constexpr UINT kMoreId = 10620;
    static constexpr UINT kVideoAreaId = 10613;
    static constexpr int kPageWidth = 309;
    static constexpr int kPageHeight = 174;

    explicit CVideoPlayWebDlg(CWnd* courseView);
    ~CVideoPlayWebDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SelectCategory(int category);
    const CString& GetPagePath() const { return m_pagePath; }
    CHtmlCtrl* GetBrowser() const { return m_browser.get(); }

private:
    CViewVideoWebDraw* CourseView() const;
    void PlayOrShowPicture();
    void Play();
    void ShowTeacherPicture();
    void OnPaint();
    void OnHover(const MSG& msg);
    void OnPress(const MSG& msg);
    void OpenBigWindow(bool maximised);
    void OpenCoursePage();
    CRect ItemRect(UINT id) const;

    VideoPictureButtons m_buttons;
    CString m_pagePath;
    std::unique_ptr<CHtmlCtrl> m_browser;
};
