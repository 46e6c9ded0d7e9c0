#pragma once
// The small video player of a video view: a title line with the broadcast's schedule and three
// picture buttons (full screen, float, more), and the video area below. A recording shows its cover
// until the first click on the area starts it; later clicks pause and resume it, and a player that
// starts pauses the one that started before. The live broadcast shows a fixed picture.
#include "lmr/chat/video_picture_buttons.h"
#include "lmr/chat/video_player_host.h"
#include "lmr/info/web/content_lists.h"

#include "common/controls/zov_base_dialog.h"

#include <memory>

class CVideoPlayBigDlg;

class CVoidePlayDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10375;
    static constexpr UINT kTitleId = 10554;
    static constexpr UINT kFullScreenId = 10599;
    static constexpr UINT kFloatId = 10556;
    static constexpr UINT kMoreId = 10555;
    static constexpr UINT kVideoAreaId = 10560;
    // The control bar of the player: its bottom 45 pixels, with the play button at its left.
    static constexpr int kControlBar = 45;
    static constexpr int kPlayButtonWidth = 28;
    static constexpr int kPlayButtonHeight = 40;
    // The live room's page gets its final place this long after the large window opens.
    static constexpr UINT kLiveTimerMs = 3000;

    CVoidePlayDlg(VideoUrlData* record, CWnd* parentView);
    ~CVoidePlayDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Binds the window to another record (or the same one again), back in its first state.
    void SetVideoInfo(VideoUrlData* record);

    const CString& GetScheduleText() const { return m_strSchedule; }
    const VideoUrlData* GetRecord() const { return m_record; }
    CVideoPlayerHost* GetPlayerHost() const { return m_host.get(); }
    bool IsStarted() const { return m_started != 0; }
    bool BigWindowOpened() const { return m_bigWindowOpened != 0; }
    // Opens the large window for the record: the live room's page or the recording.
    void OpenBigWindow();
    // The 16:9 area below the title line plus the player's control bar; empty for a client area
    // without width.
    static CRect VideoArea(const CRect& client, int titleHeight);
    // "  <title> - <teacher>    <m>-<d> <h>:<mm>-<h>:<mm>" at creation; later without the date.
    static CString InitialScheduleText(const VideoUrlData& record);
    static CString ScheduleText(const VideoUrlData& record);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();
    void OnSize();
    HBRUSH OnColour(HDC dc, HWND control);
    void OnPlayerClick(const MSG& msg);
    void OnPanelClick(const MSG& msg);
    void OnPanelHover(const MSG& msg);
    void OnLiveTimer();
    void ShowBigWindow(CVideoPlayBigDlg* window);
    void StartPlaying();
    // Starts the recording, or pauses it while it plays and plays it otherwise.
    void ClickPlayer();
    void PauseOtherPlayers();
    void CountVisit();
    void OpenMorePage();
    void OfferMissingPlayer();
    void DrawLivePicture();
    void DrawPicture(const CString& file, const CRect& rect);
    CRect AreaNow() const;
    CRect ItemRect(UINT id) const;
    void SetTitle(const CString& text);

    VideoUrlData* m_record;
    CString m_strSchedule;
    int m_ready = 0;
    int m_started = 0;
    std::unique_ptr<CVideoPlayerHost> m_host;
    int m_playState = 0;
    int m_bigWindowOpened = 0;
    int m_fullScreenRequest = 0;
    VideoPictureButtons m_buttons;
};
