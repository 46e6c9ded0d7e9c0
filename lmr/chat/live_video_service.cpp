/*
 * Fetches the live programmes and questions, keeps the one notice window and passes programmes on
 * to the video page. A fetch fills the shared question list and returns a programme list that owns
 * its records. The notice window is made at the first showing that has a main window, then reused
 * until the service is destroyed.
 */
#include "lmr/chat/live_video_service.h"

#include "lmr/chat/view_video_info.h"
#include "lmr/info/pages/view_muti_info.h"
#include "lmr/info/web/shared_question_list.h"
#include "lmr/info/web/video_content.h"

#include "common/messages/registered_messages.h"

VideoProgrammeList::~VideoProgrammeList() {
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i)
        delete m_records[i];
}

std::vector<LiveProgramme> VideoProgrammeList::Programmes() const {
    std::vector<LiveProgramme> programmes;
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
        const VideoUrlData& record = *m_records[i];
        programmes.push_back({record.isLive != 0, record.title, record.analystName, record.start.GetTime(),
                              record.end.GetTime()});
    }
    return programmes;
}

ProgramLiveVideoService::ProgramLiveVideoService() = default;

ProgramLiveVideoService::~ProgramLiveVideoService() {
    // The window has to go while its C++ object still exists; m_notice is released after this
    // body.
    if (m_notice != nullptr && m_notice->GetHWND() != nullptr)
        ::DestroyWindow(m_notice->GetHWND());
}

std::unique_ptr<LiveProgrammeList> ProgramLiveVideoService::FetchProgrammes() {
    // The questions come first, so they are renewed even when no programmes arrive and null is
    // returned.
    WithSharedQuestionList([](VideoQuestionList& questions) {
        ClearQuestionList(questions);
        FetchQuestionList(&questions);
    });
    auto programmes = std::make_unique<VideoProgrammeList>();
    if (!FetchVideoList(&programmes->Records()) || programmes->Records().GetSize() == 0)
        return nullptr;
    return programmes;
}

void ProgramLiveVideoService::ShowNotice(HWND mainWindow, const CString& timeText, const CString& text) {
    if (m_notice == nullptr)
        m_notice = std::make_unique<CVedioWarnDlg>();
    // The object may exist without a window after an earlier call with no main window; creation is
    // then tried again.
    if (m_notice->GetHWND() == nullptr && (mainWindow == nullptr || !m_notice->CreateNotice(mainWindow)))
        return;
    m_notice->ShowNotice(timeText, text);
}

CString ProgramLiveVideoService::ShownNoticeTime() const {
    // Hiding keeps the window and its last time, so this still answers after HideNotice.
    return m_notice != nullptr && m_notice->GetHWND() != nullptr ? m_notice->GetLastTime() : CString();
}

void ProgramLiveVideoService::HideNotice() {
    if (m_notice != nullptr)
        m_notice->Hide();
}

void ProgramLiveVideoService::HandToVideoPage(const LiveProgrammeList& list) {
    const auto* programmes = dynamic_cast<const VideoProgrammeList*>(&list);
    CViewMutiInfo* information = CViewMutiInfo::GetLastSized();
    auto* video =
        information != nullptr ? dynamic_cast<CViewVideoInfo*>(information->GetLiveVideo()) : nullptr;
    if (programmes == nullptr || video == nullptr || !::IsWindow(video->GetSafeHwnd()))
        return;
    // Sent, not posted: the call returns once the page has handled it, so the pointer into the
    // caller's list need only live that long.
    video->SendMessage(messages::CompileDragDataMessage(), 0,
                       reinterpret_cast<LPARAM>(&programmes->Records()));
}
