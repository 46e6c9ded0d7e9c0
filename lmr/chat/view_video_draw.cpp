#include "lmr/chat/view_video_draw.h"

IMPLEMENT_DYNCREATE(CViewVideoDraw, CViewCutPage)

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
    if (!show && m_player->GetPlayerHost() != nullptr)
        m_player->GetPlayerHost()->Player().Pause();
}

// The player keeps the view's scroll state out of its way: the view never scrolls.
void CViewVideoDraw::OnInitialUpdate() {}

LRESULT CViewVideoDraw::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT made = CViewCutPage::WindowProc(message, wParam, lParam);
        if (made != -1 && m_player == nullptr) {
            auto player = std::make_unique<CVoidePlayDlg>(&m_record, this);
            if (player->Create(CVoidePlayDlg::kTemplateId, this))
                m_player = std::move(player);
        }
        return made;
    }
    case WM_SIZE:
        if (m_player != nullptr)
            m_player->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
