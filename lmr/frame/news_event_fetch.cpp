#include "lmr/frame/news_event_fetch.h"

#include "lmr/frame/news_event_list.h"
#include "lmr/frame/update/url_fetch.h"
#include "lmr/settings/public_data.h"

#include "common/config/url_coding.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

void FetchEvents(const CString& address, const CString& code, HWND window) {
    const UrlFetchAnswer fetched = FetchUrlBody(address, kNewsEventAnswerMaxBytes);
    NewsEventAnswer answer{code, {}};
    if (fetched.status == UrlFetchStatus::Done && ReadNewsEventList(fetched.body, &answer.events) &&
        ::IsWindow(window))
        ::SendMessage(window, kNewsEventAnswerMessage, kNewsEventsArrived, reinterpret_cast<LPARAM>(&answer));
    if (::IsWindow(window))
        ::PostMessage(window, kNewsEventAnswerMessage, kNewsEventFetchOver, 0);
}

} // namespace

CString NewsEventAddress(const CString& code) {
    CPublicData* data = GetPublicData();
    const CString base = data != nullptr ? data->GetUrl("kline", "events") : CString();
    return base.IsEmpty() ? CString() : base + UrlEncode(code);
}

const std::vector<NewsEventInfo>* NewsEventFetcher::EventsOf(const CString& code) {
    const auto known = m_known.find(static_cast<LPCSTR>(code));
    if (known != m_known.end())
        return &known->second;
    m_wanted = code;
    FetchWanted();
    return nullptr;
}

bool NewsEventFetcher::Keep(const NewsEventAnswer& answer) {
    if (m_stopping)
        return false;
    m_known[static_cast<LPCSTR>(answer.code)] = answer.events;
    return true;
}

void NewsEventFetcher::FetchOver() {
    m_fetch.Wait();
    FetchWanted();
}

void NewsEventFetcher::Stop() {
    m_stopping = true;
    m_wanted.Empty();
    m_fetch.Wait();
}

void NewsEventFetcher::FetchWanted() {
    if (m_stopping || m_wanted.IsEmpty() || m_fetch.IsRunning())
        return;
    const CString code = m_wanted;
    m_wanted.Empty();
    if (m_known.count(static_cast<LPCSTR>(code)) != 0)
        return;
    const CString address = NewsEventAddress(code);
    if (address.IsEmpty())
        return;
    m_fetch.Start([address, code, window = m_window] { FetchEvents(address, code, window); });
}
