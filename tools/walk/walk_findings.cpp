#include "tools/walk/walk_findings.h"

#include "tools/walk/walk_main_thread.h"

#include "platform/base/self_exit.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <link.h>
#include <pthread.h>
#include <thread>

namespace {

// The sanitizers' hook for their last moment. Each sanitizer library loaded keeps its own (the
// address sanitizer's and the undefined-behaviour sanitizer's are two), so each one is given it; a
// build without them has none.
void OnEverySanitizersDeath(void (*callback)()) {
    using SetDeathCallback = void (*)(void (*)());
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("san.so") == std::string::npos)
                return 0;
            if (void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
                if (auto set =
                        reinterpret_cast<SetDeathCallback>(dlsym(library, "__sanitizer_set_death_callback")))
                    set(reinterpret_cast<void (*)()>(data));
                dlclose(library);
            }
            return 0;
        },
        reinterpret_cast<void*>(callback));
}

constexpr UINT kBeatMessage = WM_APP + 0x57;
constexpr auto kWatchPause = std::chrono::milliseconds(200);
constexpr int64_t kBeatEveryMillis = 1000;
constexpr int64_t kStallMillis = 1000;
// The slice of the program's time the watch lets pass in a long step, each pause.
constexpr uint32_t kLongStepSliceMillis = 200;
// After its SIGABRT, the hanging program is given this long to print its stack and end.
constexpr auto kHangReportTime = std::chrono::seconds(60);
constexpr int kHangStatus = 4;

WalkFindings* g_findings = nullptr;

// The main thread (the process's first) sleeps in the kernel for the disk.
bool MainThreadWaitsForTheDisk() {
    const std::vector<std::string> fields = MainThreadStatFields();
    return !fields.empty() && fields[0] == "D";
}

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

WalkFindings::WalkFindings(std::string folder, TourDisplay& display, const ErrorLog& log)
    : folder_(std::move(folder)), display_(display), log_(log), logStart_(log.Mark()) {}

bool FindSanitizerReport(const std::string& text, std::string& firstLine) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        const size_t at = text.find(mark);
        if (at == std::string::npos)
            continue;
        const size_t lineEnd = text.rfind('\n', at);
        const size_t begin = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        // To the line's end, or the text's (npos less begin is still past it).
        firstLine = text.substr(begin, text.find('\n', at) - begin);
        return true;
    }
    return false;
}

void WalkFindings::Watch(int hangSeconds) {
    g_findings = this;
    mainThread_ = pthread_self();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &WalkFindings::BeatProc;
    windowClass.lpszClassName = "LmrWalkBeat";
    RegisterClass(&windowClass);
    beat_ = CreateWindowEx(0, "LmrWalkBeat", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    lastBeat_ = NowMillis();
    OnEverySanitizersDeath(&WalkFindings::OnDeath);
    platform::SetSelfExitWatcher(&WalkFindings::OnSelfExit);
    std::atexit([] { OnSelfExit(-1); });
    std::thread([this, hangSeconds] { WatchLoop(hangSeconds); }).detach();
}

void WalkFindings::EnterStep(int number) {
    stepSince_ = NowMillis();
    step_ = number;
}

void WalkFindings::LeaveStep(int outer) {
    stepSince_ = NowMillis();
    step_ = outer;
}

void WalkFindings::LetClockRunInLongSteps(TourClock& clock, int seconds) {
    longStepSeconds_ = seconds;
    clock_ = &clock;
}

void WalkFindings::Ending() {
    ending_ = true;
}

void WalkFindings::Report(const std::string& kind, const std::string& what) {
    WriteFinding(kind, what, true);
}

void WalkFindings::WriteFinding(const std::string& kind, const std::string& what, bool picture) {
    if (ending_ || found_.exchange(true))
        return;
    {
        std::ofstream file(folder_ + "/finding.txt", std::ios::trunc);
        file << "kind: " << kind << "\nstep: " << step_.load() << "\nwhat: " << what << "\n";
    }
    if (picture)
        display_.PictureScreen(folder_ + "/screen.png");
}

void WalkFindings::WatchLoop(int hangSeconds) {
    int64_t lastPost = 0;
    int64_t lastLook = NowMillis();
    for (;;) {
        std::this_thread::sleep_for(kWatchPause);
        const int64_t now = NowMillis();
        if (ending_)
            return;
        // A watch that wakes late was held up with the rest of a loaded machine, and so was the main
        // thread; a main thread that waits for the disk waits for the machine too. That time does
        // not count against the program.
        const int64_t late = now - lastLook - kWatchPause.count();
        lastLook = now;
        if (late > kStallMillis || MainThreadWaitsForTheDisk())
            lastBeat_ += late > kStallMillis ? late : kWatchPause.count();
        if (now - lastPost >= kBeatEveryMillis) {
            PostMessage(beat_, kBeatMessage, 0, 0);
            lastPost = now;
        }
        std::string report;
        // A sanitizer that is writing its report holds the main thread while it looks up the
        // stack's names, which can take a while: that is no hang.
        if (now - lastBeat_ > hangSeconds * 1000LL && !FindSanitizerReport(log_.Since(logStart_), report)) {
            // The main thread stands still: its windows are pictured as it left them.
            WriteFinding("hang", "no message handled for " + std::to_string(hangSeconds) + " s", true);
            ending_ = true;
            pthread_kill(static_cast<pthread_t>(mainThread_), SIGABRT);
            std::this_thread::sleep_for(kHangReportTime);
            std::_Exit(kHangStatus);
        }
        TourClock* clock = clock_;
        if (clock != nullptr && step_ != 0 && now - stepSince_ > longStepSeconds_ * 1000LL)
            clock->Advance(kLongStepSliceMillis);
    }
}

void WalkFindings::OnDeath() {
    if (g_findings != nullptr)
        g_findings->WriteFinding("died", "the program died (a sanitizer's report or a crash)", true);
}

void WalkFindings::OnSelfExit(int code) {
    if (g_findings != nullptr)
        g_findings->WriteFinding("exit", "the program ended itself with code " + std::to_string(code), true);
}

LRESULT CALLBACK WalkFindings::BeatProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBeatMessage && g_findings != nullptr) {
        g_findings->lastBeat_ = NowMillis();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
