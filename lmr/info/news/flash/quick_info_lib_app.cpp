/*
 * Moves flash-news records from whichever thread queues them to the views on the user-interface
 * thread, and keeps a flattened copy of the latest one. A queued record wakes the dispatch worker,
 * which posts one message to a hidden window; the window's handler takes the whole queue and
 * publishes it in order. The queue and its two flags are shared between threads and touched only
 * under the queue lock, while the views, the manager and the latest copy have no lock and depend
 * on staying on one thread. Starting, finding and ending the service all go through one global
 * pointer.
 */
#include "lmr/info/news/flash/quick_info_lib_app.h"

#include "common/config/program_profile.h"
#include "common/config/url_coding.h"
#include "lmr/info/news/flash/socket_class.h"
#include "lmr/settings/public_data.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"

namespace {

constexpr char kSection[] = "快讯设置";
constexpr char kUrlSection[] = "kuaixun";
constexpr int kDefaultPort = 8976;
constexpr int kHostLength = 260;
constexpr UINT kPublishReady = WM_USER + 1;

std::unique_ptr<CQuickInfoLibApp> g_service;
LatestFlashNewsRecord g_latest;

const platform::RestingState kServiceState(
    "news-flash service", [] { return g_service ? std::string("running") : std::string(); },
    [] { EndQuickInfoService(); });

const platform::RestingState kLatestState(
    "latest flash news",
    [] { return g_latest.newsId.IsEmpty() && g_latest.text.IsEmpty() ? std::string() : std::string("held"); },
    [] { g_latest = {}; });

// The API writes into a raw buffer, so ReleaseBuffer must follow to set the string's length from
// the terminator. With the default length a value is cut to 259 characters.
CString ProfileText(const CString& file, const char* key, int length = kHostLength) {
    CString text;
    GetPrivateProfileString(kSection, key, "", text.GetBuffer(length), length, file);
    text.ReleaseBuffer();
    return text;
}

CString UrlSetting(const char* key) {
    CPublicData* data = GetPublicData();
    return data != nullptr ? data->GetUrl(kUrlSection, key) : CString();
}

} // namespace

// A hidden window of the user-interface thread: the dispatch worker nudges it, and it publishes
// what waits, so views and the latest copy are only ever touched on that thread.
class CQuickInfoLibApp::Publisher : public CWnd {
public:
    // The window belongs to the thread that constructs it, and posted messages are handled there,
    // so the service must be made on the user-interface thread.
    explicit Publisher(CQuickInfoLibApp& service) : service_(service) {
        CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
    }
    ~Publisher() override {
        // Windows lets only the creating thread destroy a window, so the service must also end on
        // the thread that started it.
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kPublishReady)
            return CWnd::WindowProc(message, wParam, lParam);
        service_.PublishReady();
        return 0;
    }

private:
    CQuickInfoLibApp& service_;
};

QuickInfoSettings ReadQuickInfoSettings() {
    const CString file = ProgramProfileFile();
    QuickInfoSettings settings;
    settings.host = ProfileText(file, "ip");
    // A "www" address from the URL settings wins over the profile's "ip".
    const CString www = UrlSetting("www");
    if (!www.IsEmpty())
        settings.host = www;
    settings.port = static_cast<int>(GetPrivateProfileInt(kSection, "port", kDefaultPort, file));
    settings.fallbackAddress = ProfileText(file, "FallbackIp");
    settings.clientTag = ProfileText(file, "ClientTag");
    settings.serviceWord = ProfileText(file, "ServiceWord");
    settings.catchHost = ProfileText(file, "CatchHost");
    settings.articleServer = ProfileText(file, "ArticleServer");
    settings.companionProgram = ProfileText(file, "Companion");
    return settings;
}

CQuickInfoLibApp::CQuickInfoLibApp(int pushCycleMs)
    : push_(std::make_unique<CSocketClass>(this, pushCycleMs)),
      publisher_(std::make_unique<Publisher>(*this)) {
    // Started last, because the loop reads publisher_ without a lock and needs that pointer set
    // before it runs.
    dispatch_ = std::thread([this] { DispatchLoop(); });
}

CQuickInfoLibApp::~CQuickInfoLibApp() {
    // The order matters: first the source of records goes, then the worker is stopped and joined,
    // and only then the window whose handle the worker reads. Records still queued are discarded.
    push_.reset();
    {
        CSlockPlusHold hold(queueLock_);
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        stopping_ = true;
    }
    queued_.notify_all();
    dispatch_.join();
    publisher_.reset();
}

void CQuickInfoLibApp::LoadSettings() {
    settings_ = ReadQuickInfoSettings();
    if (!settings_.host.IsEmpty())
        push_->Start(settings_.host.GetString(), settings_.fallbackAddress.GetString(),
                     settings_.clientTag.GetString(), settings_.port, nullptr);
}

void CQuickInfoLibApp::QueueNews(FlashNewsRecord record) {
    if (!record)
        return;
    {
        CSlockPlusHold hold(queueLock_);
        queue_.push_back(std::move(record));
    }
    queued_.notify_one();
}

// If A is queued and nudged, and B and C follow before the window runs, the wait condition stays
// false and no second message is posted; one PublishReady then takes all three.
void CQuickInfoLibApp::DispatchLoop() {
    CSlockPlusHold hold(queueLock_);
    for (;;) {
        // One nudge serves everything queued until the window takes it. Waiting for the queue to
        // empty instead lost a record queued between the window's take and this thread's waking.
        queued_.wait(queueLock_, [this] { return stopping_ || (!queue_.empty() && !nudged_); });
        if (stopping_)
            return;
        nudged_ = true;
        // Posting happens unlocked so that QueueNews is not held up. The lock is taken again
        // because the wait and the holder's release both expect it to be held.
        queueLock_.Unlock();
        const HWND window = publisher_->m_hWnd;
        if (window != nullptr)
            ::PostMessage(window, kPublishReady, 0, 0);
        queueLock_.Lock();
    }
}

void CQuickInfoLibApp::PublishReady() {
    std::deque<FlashNewsRecord> ready;
    {
        CSlockPlusHold hold(queueLock_);
        ready.swap(queue_);
        // Cleared in the same locked step as the swap, so a record queued right afterwards earns a
        // nudge of its own. Publishing comes after the lock is released, which lets a view's
        // handler call QueueNews.
        nudged_ = false;
    }
    queued_.notify_all();
    for (const FlashNewsRecord& record : ready)
        PublishFlash(record);
}

void CQuickInfoLibApp::PublishFlash(const FlashNewsRecord& record) {
    if (!record)
        return;
    // A handler may register or unregister views during SendMessage, so the loop runs over a copy;
    // the change counts from the next record.
    const std::vector<CWnd*> views = views_;
    for (CWnd* view : views)
        if (view->m_hWnd != nullptr)
            view->SendMessage(kFlashNewsMessage, 0, reinterpret_cast<LPARAM>(&record));
    // Stored between the two sends: a view's handler still finds the previous record in
    // LatestFlashNews, the manager's handler finds this one.
    StoreLatestFlash(*record, settings_);
    if (manager_ != nullptr && manager_->m_hWnd != nullptr)
        manager_->SendMessage(kFlashManagerMessage, 0, record->level);
}

void CQuickInfoLibApp::RegisterView(CWnd* view) {
    // The list does not own its views, so a view must be unregistered before it is destroyed. One
    // registered twice gets each record twice, and a single UnregisterView removes both entries.
    views_.push_back(view);
}

void CQuickInfoLibApp::UnregisterView(CWnd* view) {
    std::erase(views_, view);
}

CQuickInfoLibApp* GetQuickInfoLibApp() {
    return g_service.get();
}

CQuickInfoLibApp& StartQuickInfoService(int pushCycleMs) {
    // The cycle counts only when a service is made; later calls ignore it until
    // EndQuickInfoService has run.
    if (!g_service) {
        g_service = std::make_unique<CQuickInfoLibApp>(pushCycleMs);
        g_service->LoadSettings();
    }
    return *g_service;
}

void EndQuickInfoService() {
    g_service.reset();
}

LatestFlashNewsRecord& LatestFlashNews() {
    return g_latest;
}

CString FlashArticleLink(const CString& newsId, const QuickInfoSettings& settings) {
    const CString id = UrlEncodePathSegment(newsId);
    const CString begin = UrlSetting("urlb"), end = UrlSetting("urle");
    // Both halves are needed: with "urlb" alone the link falls back to the article server.
    if (!begin.IsEmpty() && !end.IsEmpty())
        return begin + id + end;
    return settings.articleServer.IsEmpty() ? CString()
                                            : "https://" + settings.articleServer + "/" + id + ".shtml";
}

void StoreLatestFlash(const FlashNewsItem& record, const QuickInfoSettings& settings) {
    CString text = record.text;
    // Control characters go before "<br/>" is turned into a line break below; the other way round
    // those new breaks would be stripped too. For economic data "a\tb<br/>c" becomes "ab\nc".
    for (char unwanted : {'\n', '\r', '\t'})
        text.Remove(unwanted);
    LatestFlashNewsRecord& latest = g_latest;
    latest.action = record.action;
    latest.newsId = record.newsId;
    latest.kind = record.kind;
    latest.timeStamp = record.timeStamp;
    latest.columns = record.columns;
    latest.link = record.kind == kFlashOtherNews ? FlashArticleLink(record.newsId, settings) : CString();
    latest.level = record.level;
    if (record.kind == kFlashEconomicData)
        text.Replace("<br/>", "\n");
    latest.text = text;
    latest.timeText = record.timeText;
}
