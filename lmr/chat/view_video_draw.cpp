/*
 * Hosts one small player for a video record that the view copies and keeps.
 */
#include "lmr/chat/view_video_draw.h"

IMPLEMENT_DYNCREATE(CViewVideoDraw, CVideoHostView)

CViewVideoDraw::CViewVideoDraw(const VideoUrlData& record) : m_record(record) {}

CViewVideoDraw::~CViewVideoDraw() {
    if (m_player != nullptr && ::IsWindow(m_player->m_hWnd))
        m_player->DestroyWindow();
}

void CViewVideoDraw::SetVideo(const VideoUrlData* record) {
    if (record != nullptr)
        m_record = *record;
}

void CViewVideoDraw::ShowPlayer(bool show) {
    if (m_player == nullptr)
        return;
    m_player->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Hiding also pauses the playback; showing the player again does not resume it.
    if (!show && m_player->GetPlayerHost() != nullptr)
        m_player->GetPlayerHost()->Player().Pause();
}

void CViewVideoDraw::MakeHostedWindow() {
    auto player = std::make_unique<CVoidePlayDlg>(&m_record, this);
    // The player is kept only when its window was made; otherwise m_player stays null, which
    // ShowPlayer and the destructor test for.
    if (player->Create(CVoidePlayDlg::kTemplateId, this))
        m_player = std::move(player);
}
