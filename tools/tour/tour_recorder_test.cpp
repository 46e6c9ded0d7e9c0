// The tour's measure of what a step did, over a small program of its own: a frame whose commands
// open a message box, paint the page anew, write a settings file, start a program, or are handled
// by nobody, while a ticker at its top moves on every tick of the clock.
#include "tools/tour/tour_greyed.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_recorder.h"
#include "tools/tour/tour_report.h"

#include "platform/base/processes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/backend.h"
#include "platform/window/input_injection.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kOpensBox = 40001;
constexpr UINT kRepaints = 40002;
constexpr UINT kWritesSettings = 40003;
constexpr UINT kStartsProgram = 40004;
// FixtureFrame's message map has no entry for this id, so posting it changes nothing. It gives the
// tests a step that must come out as DidNothing even though the ticker moves meanwhile.
constexpr UINT kHandledByNobody = 40005;
constexpr UINT kGreyedByItsUpdate = 40006;
constexpr UINT kContextHelp = 57669;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMillis = 100;

// A ticker as the status bar's: a child window whose text runs along it with every tick.
class Ticker : public CWnd {
public:
    // Grows without a limit; OnPaint brings it back into the window with a remainder.
    int offset = 0;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(0, 0, 0));
        // The client must not be empty, since its width is the divisor; SetUp makes it 160 wide.
        // After 23 ticks the offset is 23 * 7 = 161, so the yellow bar is back at the left, from 1
        // to 13.
        dc.FillSolidRect(CRect(offset % client.Width(), 2, offset % client.Width() + 12, 10),
                         RGB(255, 255, 0));
    }
    void OnTimer(UINT_PTR) {
        // Each tick both moves the bar and asks for a repaint, so the frame's picture differs
        // between two moments with no command behind it. Without that the tests could not tell a
        // step's own change from a window that moves by itself.
        offset += 7;
        Invalidate();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Ticker, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

class FixtureFrame : public CFrameWnd {
public:
    COLORREF page = RGB(0, 0, 64);
    Ticker ticker;
    // The context-help mode as the program's frame keeps it: the command turns it on and off.
    bool helpMode = false;
    // helpMode alone cannot tell a mode never turned on from one turned on and off again: both
    // read false. The count does, with 0 against 2.
    int helpModeTurns = 0;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, page);
    }
    // MessageBox returns only when the box has gone, so this handler is still running while the
    // recorder looks at the box and closes it.
    void OnOpensBox() { ::MessageBox(m_hWnd, "已保存", "提示", MB_OK); }
    void OnRepaints() {
        // The new colour is fixed, so only the first run on a frame alters the page; a second
        // would paint the same dark red again.
        page = RGB(64, 0, 0);
        Invalidate();
    }
    void OnWritesSettings() {
        const std::string file = platform::testing::InProgramFolder("Setting/Fixture.ini");
        // The file lies below the folder that the recorder is given as "program", which is how the
        // write gets noticed. Its directory must exist beforehand; SetUp creates it.
        WritePrivateProfileString("界面", "风格", "1", file.c_str());
    }
    void OnStartsProgram() {
        // CreateProcess wants a command line it may write to, hence a std::string and data()
        // rather than a literal. The program's path comes first in it, and the test expects only
        // the rest, --quiet, to be told as the arguments.
        std::string commandLine = "/bin/true --quiet";
        STARTUPINFO startup{};
        PROCESS_INFORMATION process{};
        // Both handles belong to the caller after a successful start. Closing them does not end
        // the program, so it runs on while the recorder watches it.
        if (::CreateProcess("/bin/true", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process)) {
            ::CloseHandle(process.hProcess);
            ::CloseHandle(process.hThread);
        }
    }
    void OnContextHelp() {
        helpMode = !helpMode;
        ++helpModeTurns;
    }
    // Empty, yet needed: through its map entry FixtureFrame takes the command, so the greying can
    // come only from the update handler below.
    void OnGreyedByItsUpdate() {}
    void OnUpdateGreyed(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FixtureFrame, CFrameWnd)
ON_WM_PAINT()
ON_COMMAND(kOpensBox, &FixtureFrame::OnOpensBox)
ON_COMMAND(kRepaints, &FixtureFrame::OnRepaints)
ON_COMMAND(kWritesSettings, &FixtureFrame::OnWritesSettings)
ON_COMMAND(kStartsProgram, &FixtureFrame::OnStartsProgram)
ON_COMMAND(kContextHelp, &FixtureFrame::OnContextHelp)
ON_COMMAND(kGreyedByItsUpdate, &FixtureFrame::OnGreyedByItsUpdate)
ON_UPDATE_COMMAND_UI(kGreyedByItsUpdate, &FixtureFrame::OnUpdateGreyed)
END_MESSAGE_MAP()

class TourRecorderTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        clock.Hold();
        // create_directories also succeeds when the folder is already there, so every test can run
        // this. Making Setting here, ahead of any recorder, leaves Fixture.ini as the one new
        // thing in the settings step.
        fs::create_directories(folder);
        fs::create_directories(platform::testing::InProgramFolder("Setting"));
        // Made with new and not deleted in TearDown: by MFC's convention a CFrameWnd deletes
        // itself when its window is destroyed. The ticker is a member and goes with it, so neither
        // may be touched after DestroyWindow.
        frame = new FixtureFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Fixture", WS_POPUP | WS_VISIBLE, CRect(0, 0, 480, 320)));
        ASSERT_TRUE(frame->ticker.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                         CRect(8, 8, 168, 20), frame, 1));
        // The timer belongs to the ticker's window and so can be set only after Create. With no
        // callback given, each tick arrives as WM_TIMER and reaches Ticker::OnTimer through its
        // map.
        frame->ticker.SetTimer(kTickTimer, kTickMillis, nullptr);
    }
    void TearDown() override {
        frame->ticker.KillTimer(kTickTimer);
        frame->DestroyWindow();
    }

    // The command as the frame's menu sends it.
    StepInput Command(UINT id, const char* caption) {
        // The action captures copies of the handle and the id, so it does not depend on the
        // fixture object. It posts rather than sends: PostMessage returns at once, whereas
        // SendMessage would not come back from kOpensBox until the box was closed.
        const HWND hwnd = frame->m_hWnd;
        return {"fixture", std::to_string(id), caption, [hwnd, id] { PostMessage(hwnd, WM_COMMAND, id, 0); }};
    }

    TourClock clock{2026, 3, 2, 10, 0, 0};
    ErrorLog log;
    const std::string folder = platform::testing::TestRootFolder() + "/tour";
    FixtureFrame* frame = nullptr;
};

TEST_F(TourRecorderTest, EachStepIsMeasuredByWhatItDidWhileTheTickerMovesOnItsOwn) {
    // The names given to the two watched folders become the first part of the paths in
    // filesChanged, so the expected text does not depend on where the test folders lie.
    TourRecorder recorder(clock, log, folder, frame->m_hWnd,
                          {{"program", platform::testing::TestProgramFolder()},
                           {"registry", platform::testing::TestRegistryFolder()}});
    // The order matters. The unhandled command runs first and again last, after a page change, a
    // written file and a started program: it must still do nothing, so each step has to be
    // measured against the state just before it and not against the start.
    struct Case {
        UINT id;
        const char* caption;
        StepOutcome outcome;
    } cases[] = {
        {kHandledByNobody, "nobody's", StepOutcome::DidNothing},
        {kOpensBox, "box", StepOutcome::OpenedWindow},
        {kWritesSettings, "settings", StepOutcome::ChangedState},
        {kRepaints, "repaint", StepOutcome::ChangedPage},
        {kStartsProgram, "program", StepOutcome::OpenedWindow},
        {kHandledByNobody, "nobody's again", StepOutcome::DidNothing},
    };
    for (const Case& c : cases) {
        // Stops at the first step that fails to run, because the checks after the loop pick steps
        // by their place in this table.
        ASSERT_TRUE(recorder.Run(Command(c.id, c.caption))) << c.caption;
        EXPECT_EQ(recorder.Steps().back().Outcome(), c.outcome) << c.caption;
    }
    const std::vector<TourStep>& steps = recorder.Steps();
    ASSERT_EQ(steps.size(), std::size(cases));
    // The box is pictured and closed; the settings file is named; the page's picture before the
    // step is kept beside the one after it; the program is reported as it ran.
    ASSERT_EQ(steps[1].shown.size(), 1u);
    EXPECT_NE(steps[1].shown[0].picture, "");
    EXPECT_TRUE(steps[1].leftOpen.empty());
    // The path starts with the folder's given name, not its place on disk, and the plus is
    // expected for a file that this step created.
    EXPECT_EQ(steps[2].filesChanged, std::vector<std::string>{"+program/Setting/Fixture.ini"});
    EXPECT_FALSE(steps[3].beforePicture.empty());
    EXPECT_TRUE(fs::exists(folder + "/" + steps[3].beforePicture));
    // The settings step left the page as it was; only the ticker moved, and that must not bring a
    // picture of the page before the step.
    EXPECT_TRUE(steps[2].beforePicture.empty());
    ASSERT_EQ(steps[4].shown.size(), 1u);
    // A started program is recorded among the shown windows with this constant in place of a
    // window class. That is why the step's outcome is OpenedWindow although no window came up.
    EXPECT_EQ(steps[4].shown[0].windowClass, kStartedProgram);
    EXPECT_EQ(steps[4].shown[0].caption,
              "started program /bin/true with arguments --quiet, it ran and ended by itself (status 0)");
    // The ticker moved in every step and is named as left out.
    const std::vector<std::string> remarks = recorder.Remarks();
    ASSERT_FALSE(remarks.empty());
    EXPECT_NE(remarks[0].find("fixture"), std::string::npos) << remarks[0];
}

// Three ways to a greyed item: an update handler disables it though the command has a taker, a
// frame finds no taker, or the window is no frame at all.
TEST_F(TourRecorderTest, AGreyedItemIsToldByTheHandlerThatGreysItOrTheHandlerItLacks) {
    EXPECT_EQ(GreyedReason(frame->m_hWnd, kGreyedByItsUpdate),
              "greyed by the update handler of FixtureFrame; FixtureFrame takes the command");
    EXPECT_EQ(GreyedReason(frame->m_hWnd, kHandledByNobody),
              "greyed by the update pass: no handler takes the command");
    // The ticker is a plain CWnd, not a frame, so the expected reason speaks of the menu being
    // built and not of an update pass.
    EXPECT_EQ(GreyedReason(frame->ticker.m_hWnd, kHandledByNobody),
              "greyed when the menu was built; no handler takes the command");
}

// The command is handed to the recorder once, yet the frame must see it twice: the recorder notes
// the mode as changed state and then sends the command again, so that the mode does not reach into
// later steps.
TEST_F(TourRecorderTest, TheContextHelpModeCountsAsStateAndIsLeftForTheStepsAfterIt) {
    TourRecorder recorder(clock, log, folder, frame->m_hWnd,
                          {{"program", platform::testing::TestProgramFolder()},
                           {"registry", platform::testing::TestRegistryFolder()}});
    ASSERT_TRUE(recorder.Run(Command(kContextHelp, "上下文相关帮助")));
    const TourStep& step = recorder.Steps().back();
    EXPECT_EQ(step.Outcome(), StepOutcome::ChangedState);
    EXPECT_NE(step.note.find("context-help mode"), std::string::npos) << step.note;
    EXPECT_EQ(frame->helpModeTurns, 2) << "chosen, then chosen again to leave it";
    EXPECT_FALSE(frame->helpMode);
    // A further step shows that nothing of the mode lingers: neither the turning on nor the
    // turning off may be counted against it.
    ASSERT_TRUE(recorder.Run(Command(kHandledByNobody, "nobody's")));
    EXPECT_EQ(recorder.Steps().back().Outcome(), StepOutcome::DidNothing);
}

// A desktop as the tour meets one, over the headless display: input goes in as the display reports
// it, and the X server's picture is the screen the windows make, or, for a display that fails to
// show what the program drew, the page's old paint (black) over the lower half of every rectangle.
class FakeDesktop : public TourDisplay {
public:
    explicit FakeDesktop(bool keepsOldPaint) : keepsOldPaint_(keepsOldPaint) {}
    void Click(POINT at) override {
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
    }
    void DoubleClick(POINT at) override {
        // Two full press and release pairs at the same point; no separate double-click message is
        // injected.
        Click(at);
        Click(at);
    }
    void RightClick(POINT at) override {
        platform::InjectMouse(WM_RBUTTONDOWN, at);
        platform::InjectMouse(WM_RBUTTONUP, at);
    }
    void Drag(POINT, POINT) override {}
    void Wheel(POINT, int) override {}
    void Key(UINT vk) override {
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
    }
    // The first key of the chord is dropped and only the second is pressed and released.
    void Chord(UINT, UINT vk) override { Key(vk); }
    void Type(const std::string&) override {}
    bool PictureScreen(const std::string&) override { return false; }
    // Returns the rectangle's pixels row by row, right and bottom edges excluded. The rectangle
    // must lie within the captured screen, as its coordinates index the pixels directly.
    platform::testing::DesktopPicture Shown(const RECT& screen) override {
        const std::shared_ptr<platform::BitmapObject> shot = platform::CurrentBackend().CaptureScreen();
        shot->BeginAccess();
        cairo_surface_t* image = shot->Surface();
        // Cairo requires a flush before a surface's memory is read directly, or drawing still
        // pending could be missing from it.
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        std::vector<uint32_t> rgb;
        for (int y = screen.top; y < screen.bottom; ++y)
            for (int x = screen.left; x < screen.right; ++x) {
                uint32_t pixel = 0;
                // Rows are found by the stride, which may be longer than the width times four
                // bytes. memcpy reads the pixel without assuming anything about alignment, and the
                // mask below drops the top byte so that only the colour is compared.
                std::memcpy(&pixel, data + static_cast<size_t>(stride) * y + static_cast<size_t>(x) * 4, 4);
                // For a rectangle from 100 to 200 the rows 150 to 199 come back black. With an odd
                // height the middle row belongs to the old paint as well.
                const bool old = keepsOldPaint_ && y >= (screen.top + screen.bottom) / 2;
                rgb.push_back(old ? 0 : pixel & 0xFFFFFF);
            }
        shot->EndAccess();
        return {screen, std::move(rgb)};
    }
    // Every window counts as being on the screen, so an error in this test can come only from
    // differing pixels and not from a window the desktop lacks.
    std::vector<HWND> OnScreen(const std::vector<HWND>& tops) override { return tops; }
    std::string Failure() const override { return {}; }

private:
    bool keepsOldPaint_;
};

TEST_F(TourRecorderTest, AtADesktopAWindowShownOtherwiseThanItDrewItselfIsAnError) {
    // The faithful display is the control: the same box on the same frame must raise no error
    // there, or the error in the second pass would prove nothing.
    for (const bool keepsOldPaint : {false, true}) {
        FakeDesktop desktop(keepsOldPaint);
        DriveThrough(&desktop);
        TourRecorder recorder(clock, log, folder, frame->m_hWnd,
                              {{"program", platform::testing::TestProgramFolder()},
                               {"registry", platform::testing::TestRegistryFolder()}});
        const bool ran = recorder.Run(Command(kOpensBox, "box"));
        // Unhooked before the result is asserted. A failing ASSERT leaves the test at once, and
        // the desktop, a local of this loop, would be gone while input still went through it.
        DriveThrough(nullptr);
        ASSERT_TRUE(ran);
        const TourStep& step = recorder.Steps().back();
        ASSERT_EQ(step.shown.size(), 1u);
        EXPECT_EQ(step.shown[0].shownOtherwise, keepsOldPaint);
        EXPECT_EQ(step.HasError(), keepsOldPaint);
        const std::string summary = SummaryText(recorder.Steps(), {});
        EXPECT_EQ(summary.find("the desktop shows it otherwise") != std::string::npos, keepsOldPaint) << summary;
    }
}

} // namespace
