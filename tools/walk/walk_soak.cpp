#include "tools/walk/walk_soak.h"

#include "tools/walk/walk_avoid.h"
#include "tools/walk/walk_main_thread.h"
#include "tools/walk/walk_serve.h"

#include "tools/tour/tour_menus.h"
#include "tools/tour/tour_page_parts.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

// The sanitizers' counts and reports; absent from a build without them.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts)
    __attribute__((weak));
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

// A command's window is given this long to come up, a modal dialog shows this long before it is
// left, a window this long to close, a page this long to show.
constexpr uint32_t kOpenMillis = 3000;
constexpr uint32_t kOpenLook = 100;
constexpr uint32_t kModalMillis = 300;
constexpr uint32_t kCloseMillis = 2000;
constexpr uint32_t kPageMillis = 2000;
constexpr int kResidentSlackPercent = 10;
// The verdict compares each page's rests after the warm-up, the first with the others: two on each
// of the three pages.
constexpr int kLeastRests = 6;
// The heap profile names the allocation sites that hold most of the heap.
constexpr size_t kProfileTopPercent = 100;
constexpr size_t kProfileSites = 400;

long Setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Commands the soak leaves out besides the walk's: they stop the quotes it runs on.
bool SoakLeavesOut(UINT id) {
    return WhyCommandAvoided(id) != nullptr || id == kConnectCommand || id == kDisconnectCommand ||
           id == kRefreshDataCommand;
}

// A line of the process's status in kB ("VmRSS", "RssAnon", "RssFile").
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return 0;
}

long long HeapBytes() {
    return __sanitizer_get_current_allocated_bytes != nullptr
               ? static_cast<long long>(__sanitizer_get_current_allocated_bytes())
               : -1;
}

// The processor time the main thread (the process's first) has had, in clock ticks.
long long MainThreadTicks() {
    const std::vector<std::string> fields = MainThreadStatFields();
    // The user and system times, the 12th and 13th fields.
    return fields.size() < 13 ? 0 : std::atoll(fields[11].c_str()) + std::atoll(fields[12].c_str());
}

struct Sample {
    int seconds = 0;
    bool afterWarmUp = false;
    std::string page;
    long residentKb = 0;
    // The resident memory's share that is the process's own, and that of the files it maps.
    long anonymousKb = 0;
    long fileKb = 0;
    long long heapBytes = 0;
    double restingCpuPercent = 0;
};

struct Page {
    const char* name;
    UINT command; // 0: F6, the self-chosen instruments' report
};

class Soak {
public:
    Soak(const SoakPlan& plan, HWND main, std::string folder)
        : plan_(plan), main_(main), folder_(std::move(folder)) {}

    bool Run() {
        pages_ = {{"report", 0},
                  {"K-line", FindMenuCommand(main_, "技术分析", false)},
                  {"intraday", FindMenuCommand(main_, "分时走势", false)}};
        ChooseWindows();
        // A slow machine takes longer over the rounds; the soak then goes on until the verdict has
        // its rests after the warm-up to compare.
        for (int round = 0; Elapsed() < plan_.seconds || RestsAfterTheWarmUp() < kLeastRests; ++round) {
            if (round < plan_.rounds)
                for (UINT id : windows_)
                    OpenAndClose(id);
            // The profile looks up the names of its stacks, which maps the debugging information
            // and fills the symbolizer's caches: the warm-up ends after it, so that the samples
            // to compare come after it.
            if (!profiled_ && Elapsed() >= plan_.warmSeconds) {
                Profile("the end of the warm-up");
                profiled_ = true;
            }
            Rest(pages_[static_cast<size_t>(round) % pages_.size()]);
        }
        Profile("the end");
        if (__lsan_do_recoverable_leak_check != nullptr) {
            std::fprintf(stderr, "=== soak: leaks at the end ===\n");
            __lsan_do_recoverable_leak_check();
        }
        return Verdict();
    }

private:
    int Elapsed() const {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
                .count());
    }

    int RestsAfterTheWarmUp() const {
        return static_cast<int>(std::count_if(samples_.begin(), samples_.end(),
                                              [this](const Sample& sample) { return sample.afterWarmUp; }));
    }

    bool Serve(uint32_t millis) { return ServeForRealTime(millis, &ThroughTheProgram); }

    // The program at rest is its own loop's, as the thread's Run turns it: waiting until something
    // comes, its idle turns only after the messages that call for them, each message through its
    // own filter. The soak's serving, which looks every few milliseconds, would count as the
    // program's work.
    static void RestInTheProgramsLoop(UINT millis) {
        static bool rested;
        rested = false;
        const UINT_PTR timer =
            SetTimer(nullptr, 0, millis, [](HWND, UINT, UINT_PTR, DWORD) { rested = true; });
        CWinThread* thread = AfxGetThread();
        bool idle = true;
        LONG idleCount = 0;
        MSG msg;
        while (!rested && thread != nullptr) {
            while (idle && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
                idle = thread->OnIdle(idleCount++) != FALSE;
            do {
                if (!thread->PumpMessage()) {
                    PostQuitMessage(
                        static_cast<int>(thread->m_msgCur.wParam)); // left for the loop that owns it
                    KillTimer(nullptr, timer);
                    return;
                }
                if (thread->IsIdleMessage(&thread->m_msgCur)) {
                    idle = true;
                    idleCount = 0;
                }
            } while (!rested && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
        }
        KillTimer(nullptr, timer);
    }

    void Show(const Page& page) {
        if (page.command != 0)
            PostMessage(main_, WM_COMMAND, page.command, 0);
        else
            PressOnPage(main_, VK_F6);
        Serve(kPageMillis);
    }

    // Chooses the command, leaves the modal dialog it brings up as a user who cancels it, closes the
    // window it opened beside the main one; whether a window came and whether all of it went again.
    std::pair<bool, bool> OpenAndClose(UINT id) {
        const std::vector<HWND> before = ShownTopLevelWindows();
        bool modal = false;
        std::vector<HWND> opened;
        {
            platform::testing::ModalAnswers answers;
            answers.Otherwise([&](const platform::ModalRequest& request, HWND) {
                if (request.kind == platform::ModalKind::Menu)
                    return;
                modal = true;
                ServeForRealTime(kModalMillis, {});
            });
            PostMessage(main_, WM_COMMAND, id, 0);
            for (uint32_t waited = 0; waited < kOpenMillis && !modal && opened.empty(); waited += kOpenLook) {
                Serve(kOpenLook);
                opened = WindowsBesides(ShownTopLevelWindows(), before);
            }
        }
        for (HWND window : opened)
            if (IsWindow(window))
                PostMessage(window, WM_CLOSE, 0, 0);
        bool closed = true;
        for (HWND window : opened) {
            for (uint32_t waited = 0; waited < kCloseMillis && IsWindow(window) && IsWindowVisible(window);
                 waited += kOpenLook)
                Serve(kOpenLook);
            closed = closed && !(IsWindow(window) && IsWindowVisible(window));
        }
        return {modal || !opened.empty(), closed};
    }

    void ChooseWindows() {
        std::ofstream list(folder_ + "/soak-windows.txt");
        for (const MenuEntry& entry : ReadMenuEntries(GetMenu(main_), main_)) {
            if (static_cast<int>(windows_.size()) >= plan_.windows)
                break;
            if (entry.greyed || entry.emptyPopup || entry.id == 0 || SoakLeavesOut(entry.id))
                continue;
            const auto [opened, closed] = OpenAndClose(entry.id);
            if (opened && closed) {
                windows_.push_back(entry.id);
                list << entry.id << '\t' << entry.caption << '\n';
            }
        }
    }

    void Rest(const Page& page) {
        Show(page);
        const long long ticks = MainThreadTicks();
        const auto from = std::chrono::steady_clock::now();
        RestInTheProgramsLoop(static_cast<UINT>(plan_.restSeconds) * 1000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        Sample sample;
        sample.seconds = Elapsed();
        sample.afterWarmUp = profiled_;
        sample.page = page.name;
        sample.residentKb = StatusKb("VmRSS");
        sample.anonymousKb = StatusKb("RssAnon");
        sample.fileKb = StatusKb("RssFile");
        sample.heapBytes = HeapBytes();
        sample.restingCpuPercent = 100.0 * static_cast<double>(MainThreadTicks() - ticks) /
                                   (static_cast<double>(sysconf(_SC_CLK_TCK)) * seconds);
        samples_.push_back(sample);
        std::ofstream csv(folder_ + "/soak.csv", std::ios::app);
        if (samples_.size() == 1)
            csv << "seconds,page,resident_kb,anonymous_kb,file_kb,heap_bytes,resting_main_thread_percent\n";
        csv << sample.seconds << ',' << sample.page << ',' << sample.residentKb << ',' << sample.anonymousKb
            << ',' << sample.fileKb << ',' << sample.heapBytes << ',' << sample.restingCpuPercent << '\n';
    }

    void Profile(const char* when) {
        if (__sanitizer_print_memory_profile == nullptr)
            return;
        std::fprintf(stderr, "=== soak: heap profile at %s ===\n", when);
        __sanitizer_print_memory_profile(kProfileTopPercent, kProfileSites);
    }

    bool Verdict() const {
        std::vector<const Sample*> after;
        for (const Sample& sample : samples_)
            if (sample.afterWarmUp)
                after.push_back(&sample);
        std::ofstream summary(folder_ + "/soak-summary.txt");
        summary << "soak of " << Elapsed()
                << " s: " << std::min<int>(plan_.rounds, static_cast<int>(samples_.size())) << " rounds of "
                << windows_.size() << " windows opened and closed, " << samples_.size()
                << " rests on the report, the K-line and the intraday page\n";
        // Each page holds its own: the K-line's bars and the intraday's minutes are more than the
        // report's rows, so a page is measured against its own first rest after the warm-up.
        bool memoryHeld = true;
        for (const Page& page : pages_) {
            const Sample* first = nullptr;
            const Sample* most = nullptr;
            for (const Sample* sample : after)
                if (sample->page == page.name) {
                    first = first != nullptr ? first : sample;
                    most = most != nullptr && most->residentKb >= sample->residentKb ? most : sample;
                }
            if (first == nullptr)
                continue;
            const bool held = most->residentKb * 100 <= first->residentKb * (100 + kResidentSlackPercent);
            memoryHeld = memoryHeld && held;
            summary << "resident memory on the " << page.name << " after the warm-up: " << first->residentKb
                    << " kB at first (" << first->anonymousKb << " of its own, " << first->fileKb
                    << " of mapped files), " << most->residentKb << " kB at most (" << most->anonymousKb
                    << ", " << most->fileKb << "; " << (held ? "held" : "grew") << ", the bound is +"
                    << kResidentSlackPercent << "%)\n";
        }
        double busiest = 0;
        for (const Sample* sample : after)
            busiest = std::max(busiest, sample->restingCpuPercent);
        const bool restful = plan_.restingCpuPercent <= 0 || busiest <= plan_.restingCpuPercent;
        summary << "heap after the warm-up: " << after.front()->heapBytes << " bytes at first, "
                << after.back()->heapBytes << " at the end\n";
        summary << "the resting main thread: " << busiest << "% of a core at most (";
        if (plan_.restingCpuPercent > 0)
            summary << (restful ? "quiet" : "busy") << ", the bound is " << plan_.restingCpuPercent << "%)\n";
        else
            summary << "not bounded)\n";
        return memoryHeld && restful;
    }

    SoakPlan plan_;
    HWND main_;
    std::string folder_;
    std::vector<Page> pages_;
    std::vector<UINT> windows_;
    std::vector<Sample> samples_;
    bool profiled_ = false;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace

SoakPlan ReadSoakPlan() {
    SoakPlan plan;
    plan.seconds = static_cast<int>(Setting("LMR_SOAK_SECONDS", plan.seconds));
    plan.warmSeconds = static_cast<int>(Setting("LMR_SOAK_WARM_SECONDS", plan.warmSeconds));
    plan.rounds = static_cast<int>(Setting("LMR_SOAK_ROUNDS", plan.rounds));
    plan.windows = static_cast<int>(Setting("LMR_SOAK_WINDOWS", plan.windows));
    plan.restSeconds = static_cast<int>(Setting("LMR_SOAK_REST_SECONDS", plan.restSeconds));
    plan.restingCpuPercent =
        static_cast<double>(Setting("LMR_SOAK_CPU_PERCENT", static_cast<long>(plan.restingCpuPercent)));
    return plan;
}

bool RunSoak(const SoakPlan& plan, HWND main, const std::string& folder) {
    return Soak(plan, main, folder).Run();
}
