// The tour library's entry, which the program calls before its application runs when LMR_TOUR names
// the tour's folder. The tour puts the program on its own clock at the moment LMR_TOUR_CLOCK names
// (YYYYMMDDhhmmss, Shanghai time), lets it start (it drives the clock from the program's loop until
// the main window is up and the first page settled), then walks it: the first page, the trend,
// report, block, ranking and hot-block pages, the main window's bars, the main menu. LMR_TOUR_LIMIT, when
// set, makes the short tour: the first page and the main menu, each that many steps; the full one
// ends with the road a new user takes (see WalkRoad). The report goes into the
// folder and the process ends; a crash leaves progress.txt naming the step it happened in.
// LMR_TOUR_DISPLAY=desktop tours the program at the X desktop it runs on (its input as X events, its
// pictures the X server's); LMR_TOUR_HEADLESS then names the headless tour's folder, whose steps the
// report holds this one's against (see tour_comparison.h).
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_comparison.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_entry.h"
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_log.h"
#include "tools/tour/tour_page_parts.h"
#include "tools/tour/tour_recorder.h"
#include "tools/tour/tour_report.h"
#include "tools/tour/tour_start_watch.h"
#include "tools/tour/tour_walk.h"
#include "tools/tour/tour_windows.h"

#include "platform/base/program_folder.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How often the tour looks at a start, how many looks a start may take before the tour gives up on
// it, and how many looks the main window shows, ready, before the tour takes over.
constexpr UINT kPollMillis = 100;
constexpr int kStartRounds = 300;
constexpr int kReadyRounds = 30;
// The program's time the first page then gets to settle.
constexpr uint32_t kFirstPageMillis = 3000;
// A step that takes this long (a modal loop nobody answers) ends the tour.
constexpr auto kHangTime = std::chrono::minutes(3);
constexpr uint32_t kPageSettleMillis = 1000;

struct TourSettings {
    std::string folder;
    int moment[6] = {2026, 3, 2, 9, 30, 0};
    int limit = 0;
    bool desktop = false;
    std::string headless;
};

TourSettings ReadSettings(const char* folder) {
    TourSettings settings;
    settings.folder = folder;
    ReadMoment(std::getenv("LMR_TOUR_CLOCK"), settings.moment);
    if (const char* limit = std::getenv("LMR_TOUR_LIMIT"))
        settings.limit = std::max(0, std::atoi(limit));
    if (const char* display = std::getenv("LMR_TOUR_DISPLAY"))
        settings.desktop = std::strcmp(display, "desktop") == 0;
    if (const char* headless = std::getenv("LMR_TOUR_HEADLESS"))
        settings.headless = headless;
    return settings;
}

// The folders whose files the tour watches for a step's changes: the program tree first (without
// the folders where it keeps the market's bars, minutes, financial data and news as they arrive),
// then the user's registry and settings folders as the environment names them.
std::vector<WatchedFolder> WatchedFolders() {
    std::vector<WatchedFolder> folders{
        {"program", platform::ProgramFolder(), {"data", "FenshiDat", "FinancialData", "InfoData"}}};
    for (const auto& [name, variable] :
         {std::pair{"registry", "LMR_REGISTRY_DIR"}, {"settings", "XDG_CONFIG_HOME"}})
        if (const char* path = std::getenv(variable); path != nullptr && *path != '\0')
            folders.push_back({name, path});
    return folders;
}

// Ends the process when the progress file has not changed for the hang time: a tour that hangs
// names its step as a crash does.
void WatchForHangs(std::string progress) {
    std::thread([progress = std::move(progress)] {
        std::string last;
        auto since = std::chrono::steady_clock::now();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            std::ifstream file(progress);
            std::string line;
            std::getline(file, line);
            if (line != last) {
                last = line;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > kHangTime) {
                WriteProgressLine(progress, last + " (hangs)");
                std::_Exit(3);
            }
        }
    }).detach();
}

class Tour {
public:
    explicit Tour(TourSettings settings) : settings_(std::move(settings)), clock_(settings_.moment) {}

    void Start() {
        log_.Open(settings_.folder + "/lmr-stderr.txt");
        WriteProgressLine(ProgressPath(), "0 start");
        if (settings_.desktop) {
            desktop_ = MakeDesktopDisplay();
            if (const std::string failure = desktop_->Failure(); !failure.empty())
                End(("no desktop: " + failure).c_str(), 1);
            DriveThrough(desktop_.get());
        }
        WatchForHangs(ProgressPath());
        DriverEntry<Tour>::LookAgainIn(kPollMillis);
    }

    // One look at the start, on the running clock: the tour takes over once the main window has
    // shown for a while, ready for input.
    void StartRound() {
        const StartWatch::Look look = start_.TakeLook();
        if (look == StartWatch::Look::NoMainWindow) {
            PictureStuckStart();
            End("the program showed no main window", 1);
        }
        if (look != StartWatch::Look::Ready) {
            DriverEntry<Tour>::LookAgainIn(kPollMillis);
            return;
        }
        clock_.Hold();
        if (!LetTimePass(clock_, kFirstPageMillis))
            End("the program ended before the tour began", 1);
        Walk(start_.MainWindow());
    }

private:
    std::string ProgressPath() const { return ProgressFileIn(settings_.folder); }

    void Walk(HWND main) {
        TourRecorder recorder(clock_, log_, settings_.folder, main, WatchedFolders());
        const bool full = settings_.limit == 0;
        const StepBudget budget{full ? INT_MAX : settings_.limit, !full};
        // A page the main menu opens: the command under the caption, or the first inside its pop-up. It is
        // opened from the page frame the program started with, as a user who clicks that frame's tab
        // first: page frames stay once opened, and a command given in some of them (an information
        // page's) opens nothing.
        const HWND firstFrame = ActivePageFrame(main);
        const auto fromFirstFrame = [firstFrame](std::function<void()> open) {
            return [firstFrame, open = std::move(open)] {
                ActivatePageFrame(firstFrame);
                open();
            };
        };
        const auto menuPage = [&](const char* name, const char* caption, bool within, bool upAlready) {
            const UINT id = FindMenuCommand(main, caption, within);
            return TourPage{name, fromFirstFrame([main, id] { PostMessage(main, WM_COMMAND, id, 0); }),
                            upAlready, id != 0};
        };
        const TourPage firstPage = menuPage("K-line page", "技术分析", false, true);
        bool going = recorder.RunStart(startModals_) && WalkPage(recorder, firstPage, budget);
        const TourPage reportPage = menuPage("report page", "上证A股", false, false);
        if (full) {
            const TourPage others[] = {
                menuPage("trend page", "分时走势", false, false),
                reportPage,
                // The self-selected stocks' block comes with F6, as the tip of the day tells; the
                // walk of the first page has added stocks to it.
                {"block page", fromFirstFrame([main] { PressOnPage(main, VK_F6); })},
                menuPage("ranking page", "沪深排名", true, false),
                menuPage("hot blocks page", "热门板块分析(R)", false, false),
            };
            for (const TourPage& page : others)
                going = going && WalkPage(recorder, page, budget);
            going = going && WalkMainWindowBars(recorder, firstPage, budget);
        }
        going = going && recorder.Wait(kPageSettleMillis) && WalkMainMenu(recorder, firstPage, budget);
        going = going && (!full || WalkRoad(recorder, firstPage, reportPage));
        std::vector<TourStep> steps = recorder.Steps();
        std::vector<std::string> remarks = recorder.Remarks();
        if (!settings_.headless.empty())
            HoldAgainstHeadless(steps, remarks);
        WriteTourReport(settings_.folder, steps, remarks);
        End(going ? "done" : "the program ended during the tour", going ? 0 : 1);
    }

    // A modal the start shows over the main window (the tip of the day) is pictured for the start's
    // step before it is left. The notices the login brings come up on the running clock, before or
    // after the modal's picture, and take the activation when they come: the watch makes the modal
    // the active window again first, as the user's click on it would, so that its picture is the
    // same each time.
    void PictureStartModal(HWND modal) {
        if (!ServeUntilQuiet())
            End("the program ended before the tour began", 1);
        const std::string picture = "000-start-" + std::to_string(startModals_.size() + 1) + ".png";
        WritePicture(modal, settings_.folder + "/" + picture);
        startModals_.push_back({WindowClassOf(modal), WindowCaptionOf(modal), picture});
    }

    // The windows the headless tour's steps opened that this tour's did not show; the headless
    // steps with windows this tour never came to lead the summary.
    void HoldAgainstHeadless(std::vector<TourStep>& steps, std::vector<std::string>& remarks) const {
        std::ifstream file(settings_.headless + "/steps.tsv", std::ios::binary);
        if (!file) {
            remarks.push_back("No headless tour to hold this one against in " + settings_.headless);
            return;
        }
        const std::string table{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::vector<RecordedStep> headless = ReadStepsTable(table);
        const std::vector<std::string> notCome = CompareWithHeadless(headless, steps);
        remarks.push_back("Held against the headless tour in " + settings_.headless + " (" +
                          std::to_string(headless.size()) + " steps)");
        if (notCome.empty())
            return;
        std::string lines;
        for (const std::string& step : notCome)
            lines += "\n  " + step;
        remarks.push_back("Steps whose windows opened headless that this tour did not come to (" +
                          std::to_string(notCome.size()) + "):" + lines);
    }

    // What a start that never came to its main window shows instead, for the one who looks into it.
    void PictureStuckStart() const {
        int count = 0;
        for (HWND window : ShownTopLevelWindows()) {
            const std::string picture = "start-" + std::to_string(++count) + ".png";
            WritePicture(window, settings_.folder + "/" + picture);
            std::fprintf(stderr, "the start shows %s \"%s\" (%s)\n", WindowClassOf(window).c_str(),
                         WindowCaptionOf(window).c_str(), picture.c_str());
        }
    }

    [[noreturn]] void End(const char* how, int status) { EndDrive(ProgressPath(), how, status); }

    TourSettings settings_;
    std::unique_ptr<TourDisplay> desktop_;
    TourClock clock_;
    ErrorLog log_;
    StartWatch start_{kStartRounds, kReadyRounds, [this](HWND modal) { PictureStartModal(modal); }};
    std::vector<ShownWindow> startModals_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void TourStart(const char* folder) {
    DriverEntry<Tour>::Start(folder, ReadSettings);
}
