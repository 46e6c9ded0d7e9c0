#pragma once
// One video of the video page: a view that keeps its own copy of the record and hosts a small player
// over its whole client area.
#include "lmr/chat/voide_play_dlg.h"
#include "lmr/views/view_cut_page.h"

#include <memory>

class CViewVideoDraw : public CViewCutPage {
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

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CVoidePlayDlg> m_player;
    VideoUrlData m_record;
};
