#pragma once
// The large, resizable video window. It plays a recording in a media control over its whole client
// area, shows the live room's page in a browser (live mode), or shows a generated page that plays a
// course's stream (course mode). A large window that plays silences the small players.
#include "lmr/chat/video_player_host.h"

#include "common/controls/zov_base_dialog.h"

#include <memory>

class CHtmlCtrl;

class CVideoPlayBigDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10379;
    static constexpr UINT kFrameId = 10554;
    static constexpr UINT kIconId = 10111;
    // Where openers place the window before centring it.
    static constexpr int kOpenWidth = 589;
    static constexpr int kOpenHeight = 425;

    CVideoPlayBigDlg(const CString& playAddress, const CString& title, int live, CWnd* parent);
    // Course mode on the stream; the caller creates the window from the template without a parent.
    explicit CVideoPlayBigDlg(const CString& courseStream);
    ~CVideoPlayBigDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Hides the window and ends what it plays; a recorded window is destroyed and freed.
    void OnCancel() override;
    void PostNcDestroy() override;

    // Rebinds the window without navigating or playing.
    void SetVideo(const CString& playAddress, const CString& title, int live);
    // Plays another recording, leaving course mode.
    void PlayVideo(const CString& playAddress, const CString& title, int live);
    void ShowLivePage();
    // Ends the live playback of another instance of this program recorded under "ProcessId".
    void EndLiveProcess();

    // The course in the recorded window, made in course mode when there is none; shown maximised
    // when asked.
    static void OpenCourse(const CString& stream, bool maximised);
    void SetCourseStream(const CString& stream);
    void ShowCourse();
    static CString GetCoursePagePath();
    void WriteCoursePage();
    void LayoutCourse();

    bool IsLive() const { return m_live != 0; }
    bool IsReady() const { return m_ready != 0; }
    bool IsCourseMode() const { return m_courseMode != 0; }
    bool IsShown() const { return m_shown != 0; }
    void SetShown(bool shown) { m_shown = shown ? 1 : 0; }
    const CString& GetPlayAddress() const { return m_playAddress; }
    const CString& GetTitle() const { return m_title; }
    // The media control's host; null in live mode and when the control could not be made.
    CVideoPlayerHost* GetPlayerHost() const { return m_host.get(); }
    CHtmlCtrl* GetCourseControl() const { return m_courseControl.get(); }
    // Whether the window's player plays at this moment.
    bool IsPlaying() const;
    // Pauses the window's player when it has one.
    void PausePlayer();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StoreVideo(const CString& playAddress, const CString& title, int live);
    void StartPlayer();
    void OnSize(int width);
    // In course mode the frame neither maximises nor resizes under the mouse.
    bool IgnoresNonClientPress(UINT hitTest) const;

    int m_live = 0;
    int m_ready = 0;
    CString m_playAddress;
    CString m_title;
    std::unique_ptr<CVideoPlayerHost> m_host;
    int m_shown = 0;
    int m_courseMode = 0;
    CString m_courseStream;
    CString m_coursePagePath;
    std::unique_ptr<CHtmlCtrl> m_courseControl;
};
