// The news events of the instrument the frame's K-line pane shows: at each code change the pane gets
// the instrument's events, from this session's earlier answers or, once they arrive, from the
// news-event service, and marks the bars they fall on.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/news_event_fetch.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

namespace {

CString PaneCode(CCutTechAnalysis* pane) {
    const StockUserInfo* stock = pane != nullptr ? pane->GetStock() : nullptr;
    return stock != nullptr ? CodeInfoToText(&stock->code).Left(6) : CString();
}

void MarkEvents(CCutTechAnalysis* pane, const std::vector<NewsEventInfo>& events) {
    pane->BuildEventMarks(events);
    pane->RedrawPane(pane->GetView());
}

} // namespace

LRESULT CUOChildFrame::OnCodeChanged(WPARAM, LPARAM) {
    CCutTechAnalysis* pane = CurrentTechPane();
    const CString code = PaneCode(pane);
    if (code.IsEmpty() || m_hWnd == nullptr)
        return 0;
    if (!m_newsEvents)
        m_newsEvents = std::make_unique<NewsEventFetcher>(m_hWnd);
    if (const std::vector<NewsEventInfo>* events = m_newsEvents->EventsOf(code))
        MarkEvents(pane, *events);
    return 0;
}

LRESULT CUOChildFrame::OnNewsEventAnswer(WPARAM kind, LPARAM record) {
    if (!m_newsEvents)
        return 0;
    if (kind == kNewsEventFetchOver) {
        m_newsEvents->FetchOver();
        return 0;
    }
    const auto* answer = reinterpret_cast<const NewsEventAnswer*>(record);
    if (answer == nullptr || !m_newsEvents->Keep(*answer))
        return 0;
    CCutTechAnalysis* pane = CurrentTechPane();
    if (pane != nullptr && PaneCode(pane) == answer->code)
        MarkEvents(pane, answer->events);
    return 0;
}
