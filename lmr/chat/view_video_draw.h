#pragma once
// One video of the video page: a view that keeps its own copy of the record and hosts a small player
// over its whole client area.
#include "lmr/chat/video_host_view.h"
#include "lmr/chat/voide_play_dlg.h"

#include <memory>

class CViewVideoDraw : public CVideoHostView {
    DECLARE_DYNCREATE(CViewVideoDraw)
public:
    CViewVideoDraw() = default;
    explicit CViewVideoDraw(const VideoUrlData& record);
    ~CViewVideoDraw() override;

    // Copies every field of the record; null changes nothing.
    void SetVideo(const VideoUrlData* record);
    // Hiding also pauses the player.
    void ShowPlayer(bool show);
    VideoUrlData& Record() { return m_record; }
    CVoidePlayDlg* GetPlayer() const { return m_player.get(); }

protected:
    void MakeHostedWindow() override;
    CWnd* HostedWindow() const override { return m_player.get(); }

private:
    std::unique_ptr<CVoidePlayDlg> m_player;
    VideoUrlData m_record;
};
