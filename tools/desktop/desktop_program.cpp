#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace desktop_testing {
namespace {

namespace fs = std::filesystem;

// The caption of the start's modal tip of the day.
constexpr char kDayTipTitle[] = "每日提示";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The programs are linked, not copied, where the file system lets them be: nothing writes to them,
// and the sanitized tree's copies are large.
bool linkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec)
        fs::copy(from, to, fs::copy_options::recursive, ec);
    return !ec;
}

} // namespace

DesktopProgram::DesktopProgram(DesktopSession& desktop, Options options) : desktop_(desktop) {
    if (!desktop_.Ready()) {
        failure_ = "no desktop: " + desktop_.Failure();
        return;
    }
    char folder[] = "/tmp/lmr-desktop-program-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        failure_ = "no program folder";
        return;
    }
    folder_ = folder;
    if (!prepareFolder(options.quietStart)) {
        failure_ = "the program folder could not be made from " LMR_DIST;
        return;
    }
    // Nothing of the user's own: settings, the registry and the runtime folder stay in the folder's,
    // the demo market's and the program's alike (the saved login is protected per user).
    const fs::path home = fs::path(folder_) / "home";
    environment_ = {{"TZ", "Asia/Shanghai"},
                    {"HOME", home},
                    {"XDG_CONFIG_HOME", home / ".config"},
                    {"XDG_RUNTIME_DIR", fs::path(folder_) / "run"},
                    {"LMR_REGISTRY_DIR", home / "registry"},
                    {"LMR_TRUSTED_CA_FILE", folder_ + "/program/DemoCa/demo-ca.pem"},
                    // Addresses the program hands an outside browser open nothing.
                    {"BROWSER", "true"},
                    {"NO_AT_BRIDGE", "1"},
                    {"GSETTINGS_BACKEND", "memory"}};
    if ((options.market == Market::kLive && !startDemoMarket()) ||
        (options.market == Market::kStored && !writeStore()))
        return;
    pid_ = desktop_.Start({.program = "./lmr",
                           .arguments = options.arguments,
                           .folder = folder_ + "/program",
                           .environment = environment_,
                           .output = folder_ + "/lmr-output.txt"});
    if (pid_ <= 0)
        failure_ = "lmr did not start";
}

DesktopProgram::~DesktopProgram() {
    // A failed test leaves the screen as it was for the one who looks into it, in its working folder.
    if (::testing::Test::HasFailure() && desktop_.Ready()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string picture = std::string("desktop-failure-") + test->name() + ".png";
        desktop_.Picture().WritePng(picture);
        std::fprintf(stderr, "the screen at the failure: %s\n%s\n", (fs::current_path() / picture).c_str(),
                     Output().c_str());
    }
    if (pid_ > 0 || demoPid_ > 0)
        Stop();
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}

bool DesktopProgram::prepareFolder(bool quietStart) {
    const fs::path tree(LMR_DIST), runtime(LMR_RUNTIME_DIR), program = fs::path(folder_) / "program";
    std::error_code ec;
    for (const char* name : {"home", "run", "program"})
        fs::create_directories(fs::path(folder_) / name, ec);
    fs::permissions(fs::path(folder_) / "run", fs::perms::owner_all, ec);
    for (const char* name : {"lmr", "Formix.so", "Recv.so", "demo_market", "Inkpane", "Rorovozi"})
        if (fs::exists(tree / name) && !linkOrCopy(tree / name, program / name))
            return false;
    for (const char* name : {"Setting", "SelfDir", "SelfMenu", "res", "ObjectButtomDir", "Face", "skin"})
        if (fs::exists(runtime / name))
            fs::copy(runtime / name, program / name, fs::copy_options::recursive, ec);
    // What the build writes into the tree: the shipped formulas, the status bar's indexes, the demo's
    // authority and its pages.
    fs::copy(tree / "Setting" / "Indicators", program / "Setting" / "Indicators",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    for (const char* name : {"UserDefineIndex", "DemoCa", "DemoContent", "ExternExeProgram"})
        if (fs::exists(tree / name))
            fs::copy(tree / name, program / name, fs::copy_options::recursive, ec);
    if (quietStart) {
        std::ofstream(program / "Setting" / "UserSeting" / "UserSeting.ini", std::ios::app | std::ios::binary)
            << "[弹窗]\r\n时间戳=4102444800\r\n";
        // The report page's help overlay, as a user who has seen it once.
        std::ofstream(program / "Setting" / "UserSeting" / "HelpPriceView.ini", std::ios::binary)
            << "[智能提醒]\r\n报价表=0\r\n";
    }
    return fs::exists(program / "lmr");
}

bool DesktopProgram::startDemoMarket() {
    const std::string output = folder_ + "/demo-output.txt";
    demoPid_ = desktop_.Start({.program = "./demo_market",
                               // Live, as tools/run_lmr.sh starts it: a still market's clock stands at
                               // its trade date, and the login's time check would refuse the program.
                               // Its day starts at 14:30 whatever the hour, so every run sees the same
                               // day so far.
                               .arguments = {"--write-settings", "--live-from", "1430"},
                               .folder = folder_ + "/program",
                               .environment = environment_,
                               .output = output});
    if (!desktop_.WaitUntil([&] {
            return readFile(output).find("port ") != std::string::npos || !desktop_.Running(demoPid_);
        }) ||
        readFile(output).find("port ") == std::string::npos) {
        failure_ = "the demo market did not start: " + readFile(output);
        return false;
    }
    return true;
}

bool DesktopProgram::writeStore() {
    const std::string output = folder_ + "/demo-output.txt";
    const int pid = desktop_.Start({.program = "./demo_market",
                                    .arguments = {"--generate-only"},
                                    .folder = folder_ + "/program",
                                    .environment = environment_,
                                    .output = output});
    // The sanitized market writes its whole store before it ends: on a loaded machine that takes as
    // long as a start.
    const std::optional<int> status = desktop_.WaitForExit(pid, kStartWaitMs);
    if (status != 0) {
        failure_ = std::string(status ? "the demo market wrote no store: "
                                      : "the demo market was still writing its store: ") +
                   readFile(output);
        return false;
    }
    return true;
}

std::optional<DesktopWindow> DesktopProgram::MainWindow(int waitMs) const {
    std::optional<DesktopWindow> main;
    desktop_.WaitUntil(
        [&] {
            main = desktop_.FindWindow("Lumora");
            return main.has_value() || !Running();
        },
        waitMs);
    return main;
}

bool DesktopProgram::SettleStart(int waitMs) {
    const std::optional<DesktopWindow> main = MainWindow(waitMs);
    if (!main)
        return false;
    constexpr auto kQuiet = std::chrono::seconds(5);
    auto alone = std::chrono::steady_clock::now();
    // A program that ships tips shows the tip of the day once a start, after the main window: the
    // start has not settled before the tip came and went, however late a loaded machine brings it.
    const bool tipToCome = !dayTipGone_ && fs::exists(fs::path(folder_) / "program" / "Setting" / "tips.txt");
    return desktop_.WaitUntil(
               [&] {
                   for (const DesktopWindow& window : desktop_.Windows())
                       if (window.managed && window.id != main->id && !window.title.empty()) {
                           if (window.title == kDayTipTitle)
                               dayTipGone_ = true;
                           desktop_.Click(CaptionCrossOf(window.rect));
                           alone = std::chrono::steady_clock::now();
                           // A closed pop-up may bring the next: each gets the time to come up.
                           desktop_.WaitUntil(
                               [&] { return !desktop_.FindWindow(window.title) || !Running(); }, 5000);
                           return false;
                       }
                   return ((!tipToCome || dayTipGone_) &&
                           std::chrono::steady_clock::now() - alone > kQuiet) ||
                          !Running();
               },
               waitMs) &&
           Running();
}

bool ChooseMenuCommand(DesktopSession& desktop, const DesktopWindow& main, POINT barItem, POINT command) {
    const POINT item{main.rect.left + command.x, main.rect.top + command.y};
    desktop.Click(POINT{main.rect.left + barItem.x, main.rect.top + barItem.y});
    if (!desktop.WaitUntil([&] {
            const std::optional<DesktopWindow> under = desktop.WindowAt(item);
            return under && !under->managed;
        }))
        return false;
    desktop.Click(item);
    return true;
}

std::optional<DesktopWindow> NewWindow(const DesktopSession& desktop,
                                       const std::vector<DesktopWindow>& before, bool unmanaged) {
    for (const DesktopWindow& window : desktop.Windows()) {
        const bool seen = std::any_of(before.begin(), before.end(),
                                      [&](const DesktopWindow& old) { return old.id == window.id; });
        if (!seen && (!unmanaged || !window.managed))
            return window;
    }
    return std::nullopt;
}

const CornerPopUpKind* CornerPopUpKindOf(const DesktopWindow& window) {
    for (const CornerPopUpKind& kind : kCornerPopUpKinds)
        if (window.rect.right - window.rect.left == kind.size.cx &&
            window.rect.bottom - window.rect.top == kind.size.cy)
            return &kind;
    return nullptr;
}

std::optional<DesktopWindow> NewPopUpInFront(const DesktopSession& desktop,
                                             const std::vector<DesktopWindow>& before) {
    for (const DesktopWindow& window : desktop.Windows()) {
        const bool seen = std::any_of(before.begin(), before.end(),
                                      [&](const DesktopWindow& old) { return old.id == window.id; });
        if (window.managed || seen || CornerPopUpKindOf(window) != nullptr)
            continue;
        const std::optional<DesktopWindow> top = desktop.WindowAt(platform::testing::Centre(window.rect));
        if (top && top->id == window.id)
            return window;
    }
    return std::nullopt;
}

std::string DesktopProgram::ReadProgramFile(const std::string& path) const {
    return readFile(fs::path(folder_) / "program" / path);
}

std::string DesktopProgram::Output() const {
    return readFile(folder_ + "/lmr-output.txt");
}

int DesktopProgram::Stop() {
    int code = -1;
    if (pid_ > 0)
        code = desktop_.Stop(std::exchange(pid_, -1));
    if (demoPid_ > 0)
        desktop_.Stop(std::exchange(demoPid_, -1));
    return code;
}

} // namespace desktop_testing
