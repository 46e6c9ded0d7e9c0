// The walk library's entry, which the program calls before its application runs when LMR_WALK names
// the walk's folder. Like the tour, the walk lets the program start on a clock that runs from the
// walk's moment (LMR_WALK_MOMENT, YYYYMMDDhhmmss), waits for the main window, leaves a modal the start
// shows as a user would, then holds the clock (unless LMR_WALK_CLOCK=running) and walks: the seed's
// steps (LMR_WALK_SEED) for LMR_WALK_SECONDS, or the saved list LMR_WALK_STEPS. What it did goes into
// steps.txt in the folder, what it found into finding.txt (see walk_findings.h); the process then ends,
// with status 0 when the walk found nothing. LMR_WALK_DISPLAY=desktop walks the program at the X
// desktop it runs on (see tools/tour/tour_display.h). With LMR_WALK_MODE=soak it runs the soak instead (see
// walk_soak.h) on the running clock, with status 0 when the program's memory and processor held.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_entry.h"
#include "tools/tour/tour_log.h"
#include "tools/tour/tour_start_watch.h"
#include "tools/tour/tour_windows.h"
#include "tools/walk/walk_avoid.h"
#include "tools/walk/walk_chooser.h"
#include "tools/walk/walk_findings.h"
#include "tools/walk/walk_headless_display.h"
#include "tools/walk/walk_plant.h"
#include "tools/walk/walk_replay.h"
#include "tools/walk/walk_soak.h"
#include "tools/walk/walk_walker.h"

#include "platform/window/message_api.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kPollMillis = 100;
// How many looks a start may take, and how many the main window shows ready before the walk begins.
constexpr int kStartRounds = 600;
constexpr int kReadyRounds = 30;
// How many looks the top-level windows stay as they are before the walk begins, and how many looks at
// a ready main window it waits for that at most.
constexpr int kSettledRounds = 50;
constexpr int kMostReadyRounds = 600;
// The program's time the first page gets to settle.
constexpr uint32_t kFirstPageMillis = 3000;
// A step that takes this long on the held clock waits on the clock: the watch lets it run.
constexpr int kLongStepSeconds = 20;

struct WalkSettings {
    std::string folder;
    uint64_t seed = 1;
    int seconds = 180;
    std::string steps;
    bool runningClock = false;
    bool plant = false;
    bool soak = false;
    // On a real desktop (LMR_WALK_DISPLAY=desktop) rather than the headless display.
    bool desktop = false;
    int hangSeconds = 10;
    uint32_t stepMillis = 500;
    int moment[6] = {2026, 12, 16, 14, 30, 0};
};

long Setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

WalkSettings ReadSettings(const char* folder) {
    WalkSettings settings;
    settings.folder = folder;
    settings.seed = static_cast<uint64_t>(Setting("LMR_WALK_SEED", 1));
    settings.seconds = static_cast<int>(Setting("LMR_WALK_SECONDS", settings.seconds));
    settings.hangSeconds = static_cast<int>(Setting("LMR_WALK_HANG_SECONDS", settings.hangSeconds));
    settings.stepMillis = static_cast<uint32_t>(Setting("LMR_WALK_STEP_MILLIS", settings.stepMillis));
    settings.plant = Setting("LMR_WALK_PLANT", 0) != 0;
    if (const char* steps = std::getenv("LMR_WALK_STEPS"))
        settings.steps = steps;
    if (const char* clock = std::getenv("LMR_WALK_CLOCK"))
        settings.runningClock = std::strcmp(clock, "running") == 0;
    if (const char* display = std::getenv("LMR_WALK_DISPLAY"))
        settings.desktop = std::strcmp(display, "desktop") == 0;
    if (const char* mode = std::getenv("LMR_WALK_MODE"))
        settings.soak = std::strcmp(mode, "soak") == 0;
    // The soak measures the program over real time, with the quotes pushing.
    settings.runningClock = settings.runningClock || settings.soak;
    ReadMoment(std::getenv("LMR_WALK_MOMENT"), settings.moment);
    return settings;
}

class Walk {
public:
    explicit Walk(WalkSettings settings)
        : settings_(std::move(settings)), clock_(settings_.moment),
          display_(settings_.desktop ? MakeDesktopDisplay() : MakeHeadlessDisplay()),
          findings_(settings_.folder, *display_, log_) {}

    void Start() {
        log_.Open(settings_.folder + "/lmr-stderr.txt");
        WriteProgressLine(ProgressPath(), "0 start");
        if (const std::string failure = display_->Failure(); !failure.empty())
            End(failure.c_str(), 1);
        findings_.Watch(settings_.hangSeconds);
        DriverEntry<Walk>::LookAgainIn(kPollMillis);
    }

    // One look at the start: the walk begins once the main window is ready and the start settled.
    void StartRound() {
        const StartWatch::Look look = start_.TakeLook();
        if (look == StartWatch::Look::NoMainWindow) {
            findings_.Report("start", "the program showed no main window");
            End("the program showed no main window", 1);
        }
        // The notices of the login come on the running clock, in an order it decides: the walk
        // begins once none has come for a while, so that a replay begins where the walk began.
        const std::vector<HWND> shown = ShownTopLevelWindows();
        settledRounds_ = shown == lastShown_ ? settledRounds_ + 1 : 0;
        lastShown_ = shown;
        const bool settled = settledRounds_ >= kSettledRounds || start_.ReadyRounds() >= kMostReadyRounds;
        if (look != StartWatch::Look::Ready || !settled) {
            DriverEntry<Walk>::LookAgainIn(kPollMillis);
            return;
        }
        if (!settings_.runningClock)
            clock_.Hold();
        findings_.LetClockRunInLongSteps(clock_, kLongStepSeconds);
        if (!LetTimePass(clock_, settings_.runningClock ? 0 : kFirstPageMillis))
            End("the program ended before the walk began", 1);
        Run(start_.MainWindow());
    }

private:
    std::string ProgressPath() const { return ProgressFileIn(settings_.folder); }

    void Run(HWND main) {
        if (settings_.soak) {
            const bool held = RunSoak(ReadSoakPlan(), main, settings_.folder);
            End(held ? "done" : "the soak's memory or processor did not hold", held ? 0 : 1);
        }
        if (settings_.plant)
            ShowPlantedWindow();
        std::unique_ptr<StepSource> source;
        StepReplay* replay = nullptr;
        if (!settings_.steps.empty()) {
            auto list =
                std::make_unique<StepReplay>(ReadSteps(settings_.steps), [this](const WalkStep& step) {
                    if (walker_ != nullptr)
                        walker_->Note("left out, its place is not up: " + FormatStep(step));
                });
            replay = list.get();
            source = std::move(list);
        } else {
            source = std::make_unique<StepChooser>(settings_.seed);
        }
        WalkPace pace;
        pace.stepMillis = settings_.stepMillis;
        pace.runningClock = settings_.runningClock;
        // A replay goes through its list whatever time it takes.
        pace.deadline = std::chrono::steady_clock::now() +
                        std::chrono::seconds(replay != nullptr ? 24 * 3600 : settings_.seconds);
        Walker walker(clock_, log_, *display_, findings_, *source, pace, main);
        walker_ = &walker;
        walker.Note(replay != nullptr ? "replay of " + settings_.steps
                                      : "seed " + std::to_string(settings_.seed));
        for (const std::string& avoided : AvoidedThings())
            walker.Note("left out: " + avoided);
        const bool clean = walker.Run();
        walker.Note(std::to_string(walker.StepsTaken()) + " steps, " +
                    (clean ? "nothing found" : "a finding"));
        walker_ = nullptr;
        End(clean ? "done" : "found", clean ? 0 : 1);
    }

    [[noreturn]] void End(const char* how, int status) {
        findings_.Ending();
        EndDrive(ProgressPath(), how, status);
    }

    WalkSettings settings_;
    TourClock clock_;
    ErrorLog log_;
    std::unique_ptr<TourDisplay> display_;
    WalkFindings findings_;
    Walker* walker_ = nullptr;
    StartWatch start_{kStartRounds, kReadyRounds};
    int settledRounds_ = 0;
    std::vector<HWND> lastShown_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void WalkStart(const char* folder) {
    DriverEntry<Walk>::Start(folder, ReadSettings);
}
