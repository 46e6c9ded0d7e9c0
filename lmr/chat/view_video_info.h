#pragma once
// The video page: a narrow, vertically scrolling panel of the multi-information view with the live
// broadcast and the recordings (a small player each), a course row per featured teacher, and the
// latest answered questions. The periodic refresh hands it the new video list with "Compile Drag
// Data" (wParam 0, lParam the list, which stays the sender's).
#include "lmr/chat/view_video_draw.h"
#include "lmr/chat/view_video_web_draw.h"
#include "lmr/info/pages/live_video_panel.h"

#include "common/controls/scroll_bar_ex.h"

#include <memory>
#include <vector>

class CVideoPlayTipsDlg;

class CViewVideoInfo : public CViewCutPage, public LiveVideoPanel {
    DECLARE_DYNCREATE(CViewVideoInfo)
public:
    static constexpr int kTitleHeight = 26;
    static constexpr int kTipsHeight = 187;
    static constexpr int kCourseHeight = 192;
    static constexpr int kMostQuestions = 5;
    // The web pop-up's kind for the question and analysis pages.
    static constexpr int kQuestionPageKind = 3;

    CViewVideoInfo();
    ~CViewVideoInfo() override;

    void LoadContent();
    LRESULT OnVideoListChanged(WPARAM wParam, const VideoUrlList* list);
    void ShowContent(bool show);
    void ShowScrollBars(int showCommand);
    bool ShouldShowTips();
    // True unless now is within tonight's broadcast hour (20:00:00 to 21:00:00) and a recording of
    // the list starts within that hour; false hides the tip.
    bool IsOffAir(const std::vector<VideoUrlData>& list);
    bool IsOffAir(const VideoUrlList* list);

    // The 16:9 picture height of a panel this wide.
    static int Unit(int width) { return width / 16 * 9; }
    const std::vector<CViewVideoDraw*>& VideoViews() const { return m_videoViews; }
    const std::vector<VideoUrlData>& VideoList() const { return m_videoList; }
    const std::vector<CViewVideoWebDraw*>& CourseViews() const { return m_courseViews; }
    CVideoPlayTipsDlg* GetTipsWindow() const { return m_tips; }
    // The titles painted last, top to bottom.
    const std::vector<CString>& PaintedTitles() const { return m_paintedTitles; }
    int QuestionSectionHeight() const { return m_questionHeight; }
    int ScrollRange() const { return m_scrollRange; }

    void SetPlayState(int state) override;
    void ShowVideoWindow(bool shown) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

protected:
    LRESULT OnVideoListMessage(WPARAM wParam, LPARAM lParam);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    LRESULT OnWheelMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerIgnored(WPARAM wParam, LPARAM lParam);

private:
    CViewVideoDraw* MakeVideoView(const VideoUrlData& record);
    void Layout(bool newPage, int pageSize);
    void PaintContent(CDC* dc);
    int PaintQuestions(HDC dc, int top, int right);
    void OnMouseMove(CPoint at);
    bool OnLeftClick(CPoint at);
    void OnWheel(short delta);
    void ScrollTo(int position);

    std::vector<CViewVideoDraw*> m_videoViews;
    std::vector<VideoUrlData> m_videoList;
    std::vector<CViewVideoWebDraw*> m_courseViews;
    CViewVideoDraw* m_spareView = nullptr;
    CScrollBarEx m_horizontalBar;
    CScrollBarEx m_verticalBar;
    CRect m_moreQuestions;
    CVideoPlayTipsDlg* m_tips = nullptr;
    int m_questionHeight = 0;
    int m_scrollRange = 0;
    int m_scroll = 0;
    int m_pageSize = 0;
    std::vector<CString> m_paintedTitles;

    DECLARE_MESSAGE_MAP()
};
