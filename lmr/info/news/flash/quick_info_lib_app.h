#pragma once
// The news flash's one service of the process: its settings, the push client it owns, the queue the
// push client fills from its own thread, the dispatch worker that hands queued records to the
// user-interface thread, the registry of open news-flash views and the copy of the latest record.
//
// Records are published on the user-interface thread only: each registered view is sent message
// 3018 (lParam a `const FlashNewsRecord*`, valid during the call), `LatestFlashNews` takes a copy,
// and the manager window, when there is one, is sent 3016 with the record's level.
#include "lmr/info/news/flash/cslock_plus.h"
#include "lmr/info/news/flash/flash_news_item.h"
#include "platform/window/wnd.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

class CSocketClass;

constexpr UINT kFlashNewsMessage = 3018;
constexpr UINT kFlashManagerMessage = 3016;

// The news flash's settings: section "快讯设置" of the settings folder's "Quillmere.ini", with the
// "kuaixun" addresses of "urlconfig.ini". The program carries no server, tag or word of its own.
struct QuickInfoSettings {
    CString host;
    int port = 8976;
    CString fallbackAddress;
    CString clientTag;
    CString serviceWord;
    // The news-catch service's host, used when "kuaixun"/"Address" names no endpoint.
    CString catchHost;
    // The article pages' server, used when "urlb"/"urle" do not name the link.
    CString articleServer;
    // The companion program's file name in the program folder; none when empty.
    CString companionProgram;
};
QuickInfoSettings ReadQuickInfoSettings();

class CQuickInfoLibApp {
public:
    explicit CQuickInfoLibApp(int pushCycleMs);
    ~CQuickInfoLibApp();
    CQuickInfoLibApp(const CQuickInfoLibApp&) = delete;
    CQuickInfoLibApp& operator=(const CQuickInfoLibApp&) = delete;

    // Reads the settings and starts the push client (not without a push server).
    void LoadSettings();
    // Any thread; a null record is ignored.
    void QueueNews(FlashNewsRecord record);
    // User-interface thread.
    void PublishFlash(const FlashNewsRecord& record);
    void RegisterView(CWnd* view);
    void UnregisterView(CWnd* view);
    void SetManagerWindow(CWnd* manager) { manager_ = manager; }
    const QuickInfoSettings& Settings() const { return settings_; }

private:
    class Publisher;
    void DispatchLoop();
    void PublishReady();

    QuickInfoSettings settings_;
    std::unique_ptr<CSocketClass> push_;
    CSlockPlus queueLock_;
    std::condition_variable_any queued_;
    std::deque<FlashNewsRecord> queue_;
    // A nudge is posted and the window has not taken the queue yet.
    bool nudged_ = false;
    bool stopping_ = false;
    std::vector<CWnd*> views_;
    CWnd* manager_ = nullptr;
    std::unique_ptr<Publisher> publisher_;
    std::thread dispatch_;
};

// The service, null until the news flash first starts.
CQuickInfoLibApp* GetQuickInfoLibApp();
// Makes the service on its first call (settings read, push client and dispatch worker started).
CQuickInfoLibApp& StartQuickInfoService(int pushCycleMs = 10000);
// Ends the service with its threads; the program calls it on its way out.
void EndQuickInfoService();

// The article page of news of other columns: urlb + id + urle when both are set, else the article
// server's "<id>.shtml"; "" without either. The id is percent-encoded.
CString FlashArticleLink(const CString& newsId, const QuickInfoSettings& settings);
// Copies a record into `LatestFlashNews`, with the article link of news of other columns.
void StoreLatestFlash(const FlashNewsItem& record, const QuickInfoSettings& settings);
