// The real program of the assembled tree, started headless in a program folder of its own, without
// any quote server or with the demo market as `make run` starts it, as a user meets it on a machine
// without a display.
#include "platform/backend/gtk_test_support.h"
#include "platform/base/processes.h"
#include "platform/base/profile.h"
#include "platform/base/sync.h"
#include "platform/base/win_time.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_api.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::testing::CommandOutput;

constexpr DWORD kEndWaitMs = 120000; // a bound for a program that never ends, not a measurement
constexpr const char* kInstanceMutex = "CReadOracleDBApp";

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The width and height of a PNG file's header; 0 when it is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto big = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {big(16), big(20)};
}

// The share of light pixels (each channel above the middle) in the picture's row y counted from its
// foot; -1 when the file is no readable picture.
double LightShareOfRowFromFoot(const fs::path& png, int y) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    double share = -1;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        const int width = cairo_image_surface_get_width(picture);
        const int row = cairo_image_surface_get_height(picture) - 1 - y;
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        int light = 0;
        for (int x = 0; x < width && row >= 0; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, data + row * stride + x * 4, sizeof pixel);
            light += ((pixel >> 16) & 0xFF) > 0x80 && ((pixel >> 8) & 0xFF) > 0x80 && (pixel & 0xFF) > 0x80;
        }
        share = width > 0 ? static_cast<double>(light) / width : -1;
    }
    cairo_surface_destroy(picture);
    return share;
}

// The number of the picture's columns, between the rows top and bottom counted from its head, that
// hold a pixel of the colour; -1 when the file is no readable picture.
int ColumnsShowing(const fs::path& png, int top, int bottom, uint8_t red, uint8_t green, uint8_t blue) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    int columns = -1;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        const int width = cairo_image_surface_get_width(picture);
        const int height = cairo_image_surface_get_height(picture);
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        const uint32_t wanted = (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
        columns = 0;
        for (int x = 0; x < width; ++x)
            for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
                uint32_t pixel;
                std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
                if ((pixel & 0xFFFFFF) == wanted) {
                    ++columns;
                    break;
                }
            }
    }
    cairo_surface_destroy(picture);
    return columns;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = platform::testing::TestProgramFolder();
        folder = root / "lmr";
        fs::create_directories(root / "run");
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        fs::create_directories(folder);
        for (const char* name : {"lmr", "Formix.so", "Recv.so"})
            fs::copy_file(fs::path(LMR_DIST) / name, folder / name);
        for (const char* name : {"Setting", "SelfDir", "res"})
            fs::copy(fs::path(LMR_RUNTIME_DIR) / name, folder / name, fs::copy_options::recursive);
        // The formulas and the status bar's indexes an installation carries, written at build time
        // into the program tree.
        fs::copy(fs::path(LMR_DIST) / "Setting" / "Indicators", folder / "Setting" / "Indicators",
                 fs::copy_options::recursive);
        fs::copy(fs::path(LMR_DIST) / "UserDefineIndex", folder / "UserDefineIndex",
                 fs::copy_options::recursive);
        for (const char* name : {"data", "FenshiDat", "InitDat"}) {
            fs::create_directories(folder / name / "SH");
            std::ofstream(folder / name / "SH" / "kept.dat", std::ios::binary) << name << '\x00' << '\xFF';
        }
    }
    void TearDown() override {
        for (PROCESS_INFORMATION& process : processes) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, INFINITE);
            CloseHandle(process.hProcess);
        }
        unsetenv("LMR_EXIT_AFTER");
    }
    PROCESS_INFORMATION& Start(int exitAfterSeconds) {
        setenv("LMR_EXIT_AFTER", std::to_string(exitAfterSeconds).c_str(), 1);
        return Launch("lmr");
    }
    PROCESS_INFORMATION& Launch(std::string commandLine) {
        STARTUPINFO startup{};
        processes.emplace_back();
        EXPECT_TRUE(CreateProcess((folder / "lmr").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &processes.back()));
        return processes.back();
    }
    static bool Ended(const PROCESS_INFORMATION& process) {
        return WaitForSingleObject(process.hProcess, kEndWaitMs) == WAIT_OBJECT_0;
    }
    static DWORD ExitCode(const PROCESS_INFORMATION& process) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
    static bool InstanceRunning() {
        HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, kInstanceMutex);
        if (mutex == nullptr)
            return false;
        CloseHandle(mutex);
        return true;
    }

    fs::path folder;
    // A deque: the starts hand out references that later starts must not move.
    std::deque<PROCESS_INFORMATION> processes;
};

TEST_F(ProgramTest, AnOfflineStartShowsTheMainWindowAndKeepsTheStoredData) {
    const PROCESS_INFORMATION& run = Start(2);
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(ExitCode(run), 0u);
    const auto [width, height] = PngSize(ReadFile(folder / "lmr.png"));
    EXPECT_GT(width, 0u) << "the main window was there to be pictured";
    EXPECT_GT(height, 0u);
    // Along its foot the window carries the status bar, light, where the empty page area is dark.
    EXPECT_GT(LightShareOfRowFromFoot(folder / "lmr.png", 10), 0.5);
    for (const char* name : {"data", "FenshiDat", "InitDat"})
        EXPECT_EQ(ReadFile(folder / name / "SH" / "kept.dat"), std::string(name) + '\x00' + '\xFF') << name;
}

// The program's services after its start: every slot the program reads is filled, so that no lower
// folder waits on a window or a reader that nothing gave it. Only the slots that tests stand in for
// stay empty, the program's own behaviour standing in their place.
TEST_F(ProgramTest, AfterTheStartNoServiceTheProgramReadsIsEmpty) {
    setenv("LMR_SERVICES_REPORT", (folder / "services.txt").c_str(), 1);
    const PROCESS_INFORMATION& run = Start(2);
    const bool ended = Ended(run);
    unsetenv("LMR_SERVICES_REPORT");
    ASSERT_TRUE(ended);
    ASSERT_TRUE(fs::exists(folder / "services.txt")) << "the start reached its main window";
    std::istringstream report(ReadFile(folder / "services.txt"));
    std::vector<std::string> seams, unfilled;
    for (std::string line; std::getline(report, line);) {
        const size_t space = line.rfind(' ');
        const std::string name = line.substr(0, space);
        if (line.substr(space + 1) == "test-seam")
            seams.push_back(name);
        else
            unfilled.push_back(name);
    }
    std::cout << "Test seams empty after the start (" << seams.size() << "):\n";
    for (const std::string& name : seams)
        std::cout << "  " << name << "\n";
    EXPECT_EQ(unfilled, std::vector<std::string>{}) << "slots the program reads and nothing fills";
}

// What the demo run's picture shows of the chart and the status bar, counted in columns.
struct DemoRunPicture {
    int width = 0;
    int risingCandles = 0, fallingCandles = 0, average = 0;
    int risingVolume = 0, fallingVolume = 0;
    double statusBarLight = 0;
    int tickerQuotes = 0;

    explicit DemoRunPicture(const fs::path& picture) {
        const auto [pictureWidth, height] = PngSize(ReadFile(picture));
        if (height <= 200u)
            return;
        width = static_cast<int>(pictureWidth);
        // The chart's candles fill the page area above its lower figures: rising ones and falling
        // ones in the scheme's colours, the averages over them in the palette's second colour.
        const int top = 30;
        const int bottom = static_cast<int>(height) / 2;
        risingCandles = ColumnsShowing(picture, top, bottom, 0xFF, 0x3C, 0x3C);
        fallingCandles = ColumnsShowing(picture, top, bottom, 0x00, 0xFF, 0xE6);
        average = ColumnsShowing(picture, top, bottom, 0xEA, 0xEA, 0x00);
        // The volume figure below stands its sticks in the candles' colours.
        const int volumeTop = static_cast<int>(height) * 62 / 100;
        const int volumeBottom = static_cast<int>(height) * 76 / 100;
        risingVolume = ColumnsShowing(picture, volumeTop, volumeBottom, 0xFF, 0x3C, 0x3C);
        fallingVolume = ColumnsShowing(picture, volumeTop, volumeBottom, 0x00, 0xFF, 0xE6);
        statusBarLight = LightShareOfRowFromFoot(picture, 10);
        // Its tickers show the indexes' quotes the server sent: values risen in red, fallen in green.
        const int barTop = static_cast<int>(height) - 22;
        tickerQuotes = ColumnsShowing(picture, barTop, static_cast<int>(height), 221, 64, 55) +
                       ColumnsShowing(picture, barTop, static_cast<int>(height), 64, 147, 72);
    }
    bool ShowsAll() const {
        return risingCandles > 100 && fallingCandles > 100 && average > width / 3 && risingVolume > 100 &&
               fallingVolume > 100 && statusBarLight > 0.5 && tickerQuotes > 20;
    }
};

// The program and the demo market are processes of their own on the real clock, and the picture is
// taken a fixed time after the start. The login, the K-line's answer and the tickers' pushes take
// about four seconds on an idle machine; on a loaded one the run is made again with a longer time
// before the picture, so only a picture that never comes right fails.
TEST_F(ProgramTest, TheRunWithTheDemoMarketShowsTheKLineOfTheStartInstrument) {
    fs::copy_file(fs::path(LMR_DIST) / "demo_market", folder / "demo_market");
    const fs::path script = fs::path(LMR_RUNTIME_DIR).parent_path() / "tools" / "run_lmr.sh";
    const fs::path picture = folder / "lmr.png";
    std::optional<DemoRunPicture> shown;
    for (const int seconds : {15, 40, 90}) {
        const std::string output =
            CommandOutput("LMR_DISPLAY=headless LMR_EXIT_AFTER=" + std::to_string(seconds) + " " +
                          script.string() + " " + folder.string() + " 2>&1; echo status $?");
        ASSERT_NE(output.find("demo market on 127.0.0.1"), std::string::npos) << output;
        ASSERT_NE(output.find("status 0"), std::string::npos) << output;
        shown.emplace(picture);
        if (shown->ShowsAll())
            break;
    }
    ASSERT_GT(shown->width, 0) << "a picture of the main window";
    EXPECT_GT(shown->risingCandles, 100) << "rising candles";
    EXPECT_GT(shown->fallingCandles, 100) << "falling candles";
    EXPECT_GT(shown->average, shown->width / 3) << "MA2";
    EXPECT_GT(shown->risingVolume, 100) << "rising volume";
    EXPECT_GT(shown->fallingVolume, 100) << "falling volume";
    EXPECT_GT(shown->statusBarLight, 0.5) << "the status bar";
    EXPECT_GT(shown->tickerQuotes, 20) << "index quotes in the status bar";
}

// Over five seconds: the demo market writes its whole store first, then the program runs as a
// process of its own on the real clock for its two seconds and what its start needs after them.
TEST_F(ProgramTest, AConfiguredServerThatDoesNotAnswerStillEndsOnTimeWithTheLocalData) {
    // The demo market writes its store and makes itself the quotes server, then ends with its
    // input: the configured port is closed when the program starts.
    fs::copy_file(fs::path(LMR_DIST) / "demo_market", folder / "demo_market");
    const std::string output =
        CommandOutput("cd " + folder.string() + " && ./demo_market --write-settings </dev/null 2>&1");
    ASSERT_NE(output.find("port "), std::string::npos) << output;
    // Nobody answers the splash's question about the unreachable server: the end answers it with
    // its default, the local data, and pictures the main window that follows.
    const PROCESS_INFORMATION& run = Start(2);
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(ExitCode(run), 0u);
    EXPECT_GT(PngSize(ReadFile(folder / "lmr.png")).first, 0u) << "the main window was there to be pictured";
    EXPECT_GT(LightShareOfRowFromFoot(folder / "lmr.png", 10), 0.5) << "the status bar";
}

TEST_F(ProgramTest, ASecondStartAsksTheFirstToShowItselfAndEnds) {
    const PROCESS_INFORMATION& first = Start(600);
    for (int i = 0; i < 1200 && !InstanceRunning(); ++i)
        Sleep(50);
    ASSERT_TRUE(InstanceRunning());

    const PROCESS_INFORMATION& second = Start(1);
    ASSERT_TRUE(Ended(second));
    EXPECT_EQ(ExitCode(second), 0u);
    EXPECT_FALSE(fs::exists(folder / "lmr.png")) << "the second start made no window";
    const std::string settings = ReadFile(folder / "Setting" / "UserSeting" / "UserSeting.ini");
    const size_t section = settings.find("[lmrshow]");
    ASSERT_NE(section, std::string::npos) << settings;
    EXPECT_NE(settings.find("show=1", section), std::string::npos) << settings;

    // Ending the first frees the name for the next start.
    TerminateProcess(first.hProcess, 0);
    ASSERT_TRUE(Ended(first));
    EXPECT_FALSE(InstanceRunning());
}

// The id of the mapped top-level window whose title begins with the text, from the X server's tree.
std::string MappedWindowTitled(const std::string& display, const std::string& title) {
    const std::string tree = CommandOutput("xwininfo -root -tree -display " + display);
    for (size_t at = tree.find("\"" + title); at != std::string::npos; at = tree.find("\"" + title, at + 1)) {
        const size_t lineStart = tree.rfind('\n', at) + 1;
        const std::string id =
            tree.substr(tree.find("0x", lineStart),
                        tree.find(' ', tree.find("0x", lineStart)) - tree.find("0x", lineStart));
        if (CommandOutput("xwininfo -id " + id + " -display " + display).find("IsViewable") !=
            std::string::npos)
            return id;
    }
    return {};
}

TEST_F(ProgramTest, UnderXTheMainWindowMaps) {
    const platform::testing::Xvfb& x = platform::testing::Xvfb::Get();
    if (!x.Running())
        GTEST_SKIP() << "no X server: " << x.Failure();
    if (!fs::exists("/usr/bin/xwininfo"))
        GTEST_SKIP() << "xwininfo is not installed";
    setenv("DISPLAY", x.Display().c_str(), 1);
    const std::string headless = getenv("LMR_DISPLAY") != nullptr ? getenv("LMR_DISPLAY") : "";
    unsetenv("LMR_DISPLAY");
    const PROCESS_INFORMATION& run = Start(600);
    setenv("LMR_DISPLAY", headless.c_str(), 1);
    std::string mapped;
    for (int i = 0; i < 1200 && mapped.empty() && WaitForSingleObject(run.hProcess, 0) == WAIT_TIMEOUT; ++i) {
        mapped = MappedWindowTitled(x.Display(), "Lumora");
        if (mapped.empty())
            Sleep(50);
    }
    EXPECT_FALSE(mapped.empty()) << "the main window is mapped on the display";
}

// The program started past its login against a demo market of its own, and ended from outside as a
// user or the desktop ends it. The program's start and end are real processes on the real clock;
// the waits are bounds for a program that never gets there, not measurements.
class ProgramExitOwnProcess : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy_file(fs::path(LMR_DIST) / "demo_market", folder / "demo_market");
        // The demo market ends when its input closes: the test holds the writing end of a pipe.
        const fs::path input = folder / "demo.in";
        ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
        demoInput = open(input.c_str(), O_RDWR);
        ASSERT_GE(demoInput, 0);
        const std::string started = CommandOutput("cd " + folder.string() +
                                                  " && (./demo_market --still --write-settings <demo.in "
                                                  ">demo.out 2>&1 & echo $!)");
        demoPid = std::atoi(started.c_str());
        for (int i = 0; i < 2400 && ReadFile(folder / "demo.out").find("port ") == std::string::npos; ++i)
            Sleep(50);
        ASSERT_NE(ReadFile(folder / "demo.out").find("port "), std::string::npos)
            << ReadFile(folder / "demo.out");
        // No placement kept from an earlier run: what the end writes is the only one.
        WritePrivateProfileString("主窗口", nullptr, nullptr,
                                  (folder / "Setting" / "UserSeting" / "UserSeting.ini").c_str());
        if (fs::exists(folder / "DemoCa" / "demo-ca.pem"))
            setenv("LMR_TRUSTED_CA_FILE", (folder / "DemoCa" / "demo-ca.pem").c_str(), 1);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        if (demoInput >= 0)
            close(demoInput);
        if (demoPid > 0)
            kill(demoPid, SIGTERM);
        unsetenv("LMR_TRUSTED_CA_FILE");
    }
    PROCESS_INFORMATION& StartConnected() { return Launch("lmr /StartAutoConnect"); }
    // The program's main window once its start is over: it answers a message sent to it, which only
    // its message loop does.
    static HWND RunningMainWindow(const PROCESS_INFORMATION& run) {
        for (int i = 0; i < 2400 && WaitForSingleObject(run.hProcess, 0) == WAIT_TIMEOUT; ++i) {
            if (HWND main = FindWindow("CUOMainFrame", nullptr); main != nullptr && IsWindowVisible(main)) {
                SendMessage(main, WM_NULL, 0, 0);
                return main;
            }
            Sleep(50);
        }
        return nullptr;
    }
    std::string UserSettings() const {
        return ReadFile(folder / "Setting" / "UserSeting" / "UserSeting.ini");
    }
    // The docking bars' state, which the end of the program writes.
    bool BarStateKept() const { return fs::exists(folder / "Setting" / "Mirrow.UIstate"); }

    int demoInput = -1;
    int demoPid = 0;
};

// Whether the process has ended: gone, or a zombie nobody has collected yet.
bool ProcessEnded(int pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0);
}

TEST_F(ProgramExitOwnProcess, AClosedWindowKeepsItsPlaceAndItsBarsEndsItsOwnHelperAndTheProgramEndsWell) {
    // The drawing pad: a stand-in that notes its process id and waits.
    const fs::path pad = folder / "ExternExeProgram" / "Inkpane" / "Inkpane";
    fs::create_directories(pad.parent_path());
    std::ofstream(pad) << "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid.$$\"\nexec sleep 600\n";
    fs::permissions(pad, fs::perms::owner_all);
    // A drawing pad the user started apart from the program.
    std::string padLine = pad.string();
    STARTUPINFO startup{};
    PROCESS_INFORMATION other{};
    ASSERT_TRUE(CreateProcess(pad.c_str(), padLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &other));
    processes.push_back(other);

    const PROCESS_INFORMATION& run = StartConnected();
    const HWND main = RunningMainWindow(run);
    ASSERT_NE(main, nullptr) << "the program got past its login to its main window";
    ASSERT_EQ(UserSettings().find("[主窗口]"), std::string::npos);
    // The user starts the drawing pad from the program (电子教鞭), once the tip of the day is away.
    int ownPad = 0;
    for (int i = 0; i < 600 && ownPad == 0; ++i) {
        if (HWND tip = FindWindow(nullptr, "每日提示"))
            PostMessage(tip, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else if (i % 25 == 0)
            PostMessage(main, WM_COMMAND, 30092, 0);
        Sleep(50);
        for (const auto& entry : fs::directory_iterator(pad.parent_path()))
            if (const std::string name = entry.path().filename().string(); name.rfind("pid.", 0) == 0)
                if (const int pid = std::atoi(name.c_str() + 4); pid != static_cast<int>(other.dwProcessId))
                    ownPad = pid;
    }
    ASSERT_NE(ownPad, 0) << "the program started its drawing pad";
    // The user puts the tip of the day away and closes the window; a close the program receives
    // while it still starts changes nothing, so the user closes again. The close prompt is
    // confirmed with its choice as it stands: the program ends.
    for (int i = 0; i < 600 && WaitForSingleObject(run.hProcess, 200) == WAIT_TIMEOUT; ++i) {
        if (HWND tip = FindWindow(nullptr, "每日提示"))
            PostMessage(tip, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else if (HWND prompt = FindWindow(nullptr, "关闭提示"))
            PostMessage(prompt, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        else
            PostMessage(main, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(ExitCode(run), 0u);
    const std::string settings = UserSettings();
    const size_t placement = settings.find("[主窗口]");
    ASSERT_NE(placement, std::string::npos) << "the window's place for the next start";
    EXPECT_NE(settings.find("pos=", placement), std::string::npos) << settings;
    EXPECT_TRUE(BarStateKept());
    EXPECT_NE(ReadFile(folder / "Setting" / "Quillmere.ini").find("[ZovDynNews]"), std::string::npos)
        << "the news bar's settings, kept as the last page went";
    EXPECT_FALSE(InstanceRunning());
    EXPECT_TRUE(ProcessEnded(ownPad)) << "the program's own helper ended with it";
    EXPECT_EQ(WaitForSingleObject(other.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the one the user started runs on";
}

TEST_F(ProgramExitOwnProcess, TheEndOfTheSessionKeepsTheBarsWithoutThePlacement) {
    const PROCESS_INFORMATION& run = StartConnected();
    ASSERT_NE(RunningMainWindow(run), nullptr) << "the program got past its login to its main window";
    ASSERT_EQ(kill(static_cast<pid_t>(run.dwProcessId), SIGTERM), 0);
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(ExitCode(run), 0u) << "the program ended itself, not the signal";
    EXPECT_EQ(UserSettings().find("[主窗口]"), std::string::npos);
    EXPECT_TRUE(BarStateKept());
}

} // namespace
