#pragma once
// The program's live room for the main window: the video service's question and programme lists,
// the live notice window and the video page of the information page. The program installs one for
// its run (LiveVideo); the main window's worker and the application thread use it.
#include "lmr/chat/vedio_warn_dlg.h"
#include "lmr/frame/live_video_notice.h"
#include "lmr/info/web/content_lists.h"

#include <memory>

// One minute's programmes as the service sent them; the list owns its records.
class VideoProgrammeList : public LiveProgrammeList {
public:
    VideoProgrammeList() = default;
    ~VideoProgrammeList() override;
    VideoProgrammeList(const VideoProgrammeList&) = delete;
    VideoProgrammeList& operator=(const VideoProgrammeList&) = delete;

    // The title and the analyst's name are the notice's two texts.
    std::vector<LiveProgramme> Programmes() const override;
    VideoUrlList& Records() { return m_records; }
    const VideoUrlList& Records() const { return m_records; }

private:
    VideoUrlList m_records;
};

class ProgramLiveVideoService : public LiveVideoService {
public:
    ProgramLiveVideoService();
    ~ProgramLiveVideoService() override;

    std::unique_ptr<LiveProgrammeList> FetchProgrammes() override;
    void ShowNotice(HWND mainWindow, const CString& timeText, const CString& text) override;
    CString ShownNoticeTime() const override;
    void HideNotice() override;
    void HandToVideoPage(const LiveProgrammeList& list) override;

    // The notice window; null until the first notice.
    CVedioWarnDlg* Notice() const { return m_notice.get(); }

private:
    std::unique_ptr<CVedioWarnDlg> m_notice;
};
