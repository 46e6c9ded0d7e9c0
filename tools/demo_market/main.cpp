// demo_market: writes the demo markets into the local store of the program folder (unless its stamp
// shows an earlier run wrote the same seed and date) and, unless told to generate only, serves them on
// 127.0.0.1 (the port it listens on goes to standard output as "port N"; --port asks for one,
// --write-settings makes it the terminal's current server of every channel it serves). Without --date it
// follows the Shanghai trade date, pushing the new date's initialisation when it changes; the walk steps
// during the sessions, and each connection gets its login notices as they come due. With --live the
// market keeps a trading day of its own whatever the hour: it starts at the Shanghai time of day when
// that falls in the trading hours of a weekday, else at the open, and moves on with real time, over the
// midday break, to the close; the store is written as far as its start, the walk goes on from there,
// and what it serves and pushes stands at its minute; --live-from HHMM starts that day at the given
// time instead, so what a test sees does not depend on the hour it runs. With --still the market stands still
// whatever the hour: its clock stays at 14:30 of the trade date, nothing walks, no news or chat comes, and
// the notices come at once, so what a terminal shows does not depend on when it looks (the picture tour,
// whose terminal runs at that moment). It ends on SIGTERM or when its standard input closes.
// Beside the quotes it runs the demo's web services (content, news flash, chat room, account
// service), which --write-settings also makes the terminal's.
#include "platform/base/program_folder.h"
#include "tools/demo_market/demo_account_files.h"
#include "tools/demo_market/demo_clip.h"
#include "tools/demo_market/demo_day_clock.h"
#include "tools/demo_market/demo_info_index.h"
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_still_clock.h"
#include "tools/demo_market/demo_store_stamp.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_web_services.h"
#include "tools/demo_market/demo_web_settings.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t gDemoStop = 0;

void DemoOnTerm(int) {
    gDemoStop = 1;
}

// The Asia/Shanghai wall clock (UTC+8, no daylight saving).
std::tm DemoShanghaiNow() {
    const std::time_t now = std::time(nullptr) + 8 * 3600;
    std::tm day{};
    gmtime_r(&now, &day);
    return day;
}

// Whether the Shanghai clock is inside a trading session of a weekday (9:30-11:30, 13:00-15:00).
bool DemoInSession() {
    const std::tm now = DemoShanghaiNow();
    const int minute = now.tm_hour * 60 + now.tm_min;
    return now.tm_wday != 0 && now.tm_wday != 6 &&
           ((minute >= 570 && minute < 690) || (minute >= 780 && minute < 900));
}

// Where a live day starts, from the Shanghai clock.
int DemoLiveStart() {
    const std::tm now = DemoShanghaiNow();
    return DemoLiveDayStart(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec,
                            now.tm_wday != 0 && now.tm_wday != 6);
}

// Today in Asia/Shanghai, or the last weekday before it.
LONG DemoDefaultTradeDate() {
    std::time_t now = std::time(nullptr) + 8 * 3600;
    std::tm day{};
    gmtime_r(&now, &day);
    while (day.tm_wday == 0 || day.tm_wday == 6) {
        now -= 24 * 3600;
        gmtime_r(&now, &day);
    }
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

bool DemoNumber(const char* text, unsigned long long* value) {
    char* end = nullptr;
    errno = 0;
    *value = std::strtoull(text, &end, 10);
    return text[0] != '\0' && text[0] != '-' && *end == '\0' && errno == 0;
}

int DemoUsage() {
    std::fprintf(stderr, "usage: demo_market [--seed N] [--date YYYYMMDD] [--port N] [--generate-only] "
                         "[--live | --live-from HHMM | --still] [--write-settings]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 20240105;
    LONG date = DemoDefaultTradeDate();
    bool generateOnly = false;
    bool writeSettings = false;
    bool live = false;
    // The time of day a live day starts at (--live-from HHMM), else -1 for the Shanghai clock's.
    int liveFrom = -1;
    bool still = false;
    bool dateGiven = false;
    uint16_t port = 0;
    for (int i = 1; i < argc; ++i) {
        unsigned long long value = 0;
        if (!std::strcmp(argv[i], "--generate-only")) {
            generateOnly = true;
        } else if (!std::strcmp(argv[i], "--write-settings")) {
            writeSettings = true;
        } else if (!std::strcmp(argv[i], "--port") && i + 1 < argc && DemoNumber(argv[i + 1], &value) &&
                   value <= 65535) {
            port = static_cast<uint16_t>(value);
            ++i;
        } else if (!std::strcmp(argv[i], "--live")) {
            live = true;
        } else if (!std::strcmp(argv[i], "--live-from") && i + 1 < argc && DemoNumber(argv[i + 1], &value) &&
                   value / 100 < 24 && value % 100 < 60) {
            live = true;
            liveFrom = static_cast<int>(value / 100 * 3600 + value % 100 * 60);
            ++i;
        } else if (!std::strcmp(argv[i], "--still")) {
            still = true;
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc && DemoNumber(argv[i + 1], &value)) {
            seed = value;
            ++i;
        } else if (!std::strcmp(argv[i], "--date") && i + 1 < argc && DemoNumber(argv[i + 1], &value) &&
                   value <= 29991231 && IsDemoCalendarDay(static_cast<LONG>(value)) &&
                   static_cast<LONG>(value) >= kDemoFirstDay) {
            date = static_cast<LONG>(value);
            dateGiven = true;
            ++i;
        } else {
            return DemoUsage();
        }
    }
    if (live && still)
        return DemoUsage();
    auto model = std::make_unique<DemoModel>(seed, date);
    std::optional<DemoDayClock> dayClock;
    if (live) {
        dayClock.emplace(liveFrom >= 0 ? liveFrom : DemoLiveStart());
        model->CutTradeDateAt(dayClock->MinuteOfDay());
    }
    // The store's tables go before the program ends, after the server that answers from them.
    struct DemoStoreRelease {
        ~DemoStoreRelease() { ReleaseDemoStore(); }
    } release;
    // A store already written for this seed, date and generator is only opened.
    if (IsDemoStoreCurrent(*model) ? !OpenDemoStore(*model) : !WriteDemoStore(*model)) {
        std::fprintf(stderr, "demo_market: the local store could not be written\n");
        return 1;
    }
    if (generateOnly)
        return 0;

    std::optional<DemoStillClock> stillClock;
    if (still)
        stillClock.emplace(model->TradeDate(), kDemoStillSeconds);
    std::signal(SIGTERM, DemoOnTerm);
    std::signal(SIGINT, DemoOnTerm);
    DemoQuoteServer server(*model, port, dayClock ? &*dayClock : nullptr);
    if (!server.Listening()) {
        std::fprintf(stderr, "demo_market: cannot listen on 127.0.0.1 port %u\n",
                     static_cast<unsigned>(port));
        return 1;
    }
    if (writeSettings && (!WriteDemoServerSettings(server.Port()) || !WriteDemoAccountFiles() ||
                          !WriteDemoInfoIndexFiles(*model))) {
        std::fprintf(stderr, "demo_market: the communication settings could not be written\n");
        return 1;
    }
    DemoWebServices web(model->TradeDate(), platform::ProgramFolder() + kDemoContentFolder,
                        LoadDemoTlsIdentity());
    if (writeSettings && !WriteDemoWebSettings(web.Addresses())) {
        std::fprintf(stderr, "demo_market: the web service settings could not be written\n");
        return 1;
    }
    server.SetWebBase(web.Addresses().web);
    web.ServeCompanyTexts(*model);
    web.ServeNewsEvents(*model);
    std::printf("port %u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    // The clip takes a while to encode: the terminal starts meanwhile, and nobody plays a recording
    // before it has signed in.
    web.ServeRecordingClip(DemoVideoClip());
    // A still market looks at its connections more often, so the notices follow a login closely.
    const int pollMillis = still ? 100 : 1000;
    while (!gDemoStop) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, pollMillis);
        if (ready > 0) {
            char byte;
            if (read(STDIN_FILENO, &byte, 1) <= 0)
                break;
            continue;
        }
        // A new trade date (when none was given): its store, its walk and its initialisation pushed.
        if (!dateGiven && DemoDefaultTradeDate() != model->TradeDate()) {
            auto next = std::make_unique<DemoModel>(seed, DemoDefaultTradeDate());
            if (dayClock) {
                dayClock->Restart(liveFrom >= 0 ? liveFrom : DemoLiveStart());
                next->CutTradeDateAt(dayClock->MinuteOfDay());
            }
            server.ChangeModel(*next, true);
            model = std::move(next);
        }
        if (still) {
            server.PushNotices(true);
            continue;
        }
        // News and chat go on at any hour.
        web.Step(std::time(nullptr));
        // The walk keeps to the sessions: a live market's own day's, else the Shanghai clock's.
        if (dayClock ? !dayClock->Closed() : DemoInSession())
            server.Step();
        server.PushNotices();
    }
    return 0;
}
