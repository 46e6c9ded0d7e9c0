/*
 * Drives a real status bar in a popup parent and checks its rectangles, painted pixels, timers and
 * dialogs. Settings files and the saved table are written before MakeBar, because the bar reads
 * them while it is made. RunUntilIdle lets pending paints finish before pixels are counted. A test
 * that needs a second bar destroys the first one's window beforehand, since that ends the shared
 * index table.
 */
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/ui/picture_ex.h"
#include "lmr/ui/status_bar_test_support.h"

#include "common/config/program_utilities.h"
#include "common/controls/controls_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using platform::testing::RunUntilIdle;
using stock_testing::Code;

// The ticker colours the pixel counts look for: a rise, a fall, and an index without a trade.
constexpr COLORREF kRise = RGB(221, 64, 55);
constexpr COLORREF kFall = RGB(64, 147, 72);
constexpr COLORREF kFlat = RGB(125, 125, 125);

class StatusWndTest : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 1400, 40, nullptr, nullptr));
    }
    void TearDown() override {
        if (bar) {
            // The child goes before its parent. DestroyWindow ends the window and its table, while
            // reset frees the object that CreateStatusBarWindow handed over.
            bar->DestroyWindow();
            bar.reset();
        }
        parent.DestroyWindow();
        RunUntilIdle();
        StatusBarTest::TearDown();
    }
    void MakeBar(int width = 1400) {
        bar.reset(static_cast<CUOStatusWnd*>(CreateStatusBarWindow(&parent, nullptr, nullptr)));
        ASSERT_NE(nullptr, bar);
        // The bar is made 93 by 17; this move sends the size message that lays it out for the
        // width under test.
        bar->MoveWindow(0, 0, width, 24, TRUE);
        RunUntilIdle();
    }
    // Pixels of the colour inside the columns [from, to) of the bar.
    int Count(COLORREF colour, int from, int to) {
        int n = 0;
        // 24 rows, the height MakeBar gives the bar.
        for (int y = 0; y < 24; ++y)
            for (int x = from; x < to; ++x)
                n += platform::WindowPixel(bar->m_hWnd, {x, y}) == colour;
        return n;
    }
    CWnd parent;
    std::unique_ptr<CUOStatusWnd> bar;
};

TEST_F(StatusWndTest, WithBothIconOptionsOffTheIconAreaIs19PixelsAndTheTickersStartAtTheLeft) {
    MakeBar();
    const CRect icons = bar->GetIconRect();
    // 20 pixels less the 1 taken off the right edge, which is also why the clock starts one pixel
    // after the icons.
    EXPECT_EQ(19, icons.Width());
    EXPECT_EQ(0, bar->GetTickerRect().left) << "no status title";
    EXPECT_EQ(icons.left - 202, bar->GetTickerRect().right);
    EXPECT_EQ(1400, bar->GetClockRect().right);
    EXPECT_EQ(icons.right + 1, bar->GetClockRect().left);
}

TEST_F(StatusWndTest, TheThirdIconCellOpensTheMessageList) {
    ::WritePrivateProfileString("状态条设置", "Status_DispInfo", "1", GetAdvanceFileCfgPath());
    ::WritePrivateProfileString("状态条设置", "Status_DispAlarm", "1", GetAdvanceFileCfgPath());
    MakeBar();
    const CRect icons = bar->GetIconRect();
    // Offset 46 is cell 2 with remainder 8, inside the 16 live pixels; 55 has remainder 17 and
    // falls in the gap; 8 is cell 0, which opens nothing.
    const struct {
        int x;
        bool opens;
    } cases[] = {{2 * 19 + 8, true}, {2 * 19 + 17, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Made anew for each case, so a dialog from an earlier click is not counted.
        platform::testing::ModalAnswers answers;
        platform::testing::Click(bar->m_hWnd, {icons.left + c.x, icons.top + 2});
        RunUntilIdle();
        const bool opened = !answers.Requests().empty() && answers.Requests()[0].templateId == 10293;
        EXPECT_EQ(c.opens, opened);
    }
}

TEST_F(StatusWndTest, WithBothIconOptionsOnTheMessageCellShowsTheMessageIconOfTheSettingsPictures) {
    ::WritePrivateProfileString("状态条设置", "Status_DispInfo", "1", GetAdvanceFileCfgPath());
    ::WritePrivateProfileString("状态条设置", "Status_DispAlarm", "1", GetAdvanceFileCfgPath());
    MakeBar();
    const CRect cells = bar->GetIconRect();
    EXPECT_EQ(3 * 20 - 1, cells.Width()) << "room for the connection, alarm and message cells";
    // Icon n of the numbered pictures is wholly in the red n.
    constexpr COLORREF kMessageIconInk = RGB(9, 0, 0);
    EXPECT_EQ(0, Count(kMessageIconInk, 0, 1400)) << "no pictures, no icons";
    {
        ScopedChartIcons icons;
        icons.FillNumbered(10);
        bar->Invalidate();
        RunUntilIdle();
        // The same sum as in DrawCommIcons: a margin of 2 and two steps of 19, so 40 pixels into
        // the area.
        const int messageLeft = cells.left + 2 + 2 * 19;
        EXPECT_EQ(16 * 16, Count(kMessageIconInk, messageLeft, messageLeft + 16))
            << "the whole icon in the third cell";
        EXPECT_EQ(16 * 16, Count(kMessageIconInk, 0, 1400)) << "and nowhere else";
        // The bar is destroyed while the icons still stand, so no later paint runs without them.
        bar->DestroyWindow();
        bar.reset();
    }
}

// The clock paints the bar every second: its skin pictures are read from their files when they
// change, not at each paint.
TEST_F(StatusWndTest, TheBarsSkinPictureIsReadAgainOnlyWhenItsFileChanged) {
    // 3 is the number DrawSkinBitmap passes for a light scheme, so the test relies on the dark one
    // being off.
    const std::filesystem::path file =
        platform::NativePath(static_cast<const char*>(GetSkinImagePath("toolbar_Mid_back.bmp", 3)));
    std::filesystem::create_directories(file.parent_path());
    const auto write = [&](COLORREF colour) {
        std::ofstream(file, std::ios::binary) << SolidBitmapFile(4, 4, colour);
    };
    const COLORREF first = RGB(10, 20, 30), second = RGB(30, 20, 10);
    write(first);
    MakeBar();
    // The tickers, icons and clock cover part of the skin, so this count serves as the yardstick
    // instead of the full area.
    const int painted = Count(first, 0, 1400);
    ASSERT_GT(painted, 0);
    const auto repaint = [&] {
        bar->Invalidate();
        RunUntilIdle();
    };
    // New bytes under the same modification time are not looked at.
    const auto stamp = std::filesystem::last_write_time(file);
    // Both pictures are 4 by 4, so the files differ in colour and, once the stamp is moved, in
    // time.
    write(second);
    std::filesystem::last_write_time(file, stamp);
    repaint();
    EXPECT_EQ(Count(first, 0, 1400), painted);
    // A changed file is.
    std::filesystem::last_write_time(file, stamp + std::chrono::seconds(1));
    repaint();
    EXPECT_EQ(Count(first, 0, 1400), 0);
    EXPECT_EQ(Count(second, 0, 1400), painted);
    std::filesystem::remove(file);
}

TEST_F(StatusWndTest, RisingAndFallingIndexesPaintTheirTickersRedAndGreenAndNoTradeYetGrey) {
    MakeBar();
    Configure(0, 0, 0x1100, "1A0001");
    Configure(1, 0, 0x1200, "2A01  ");
    InitTickerTexts(0);
    IndexTickerQuote up{}, down{};
    // 3100000 against a previous close of 3000000 is a rise; 9000000 against 10000000 below is a
    // fall.
    up.latest = 3100000;
    up.prevClose = 3000000;
    down.latest = 9000000;
    down.prevClose = 10000000;
    Feed(Answer(2, {{Code(0x1100, "1A0001"), up}, {Code(0x1200, "2A01  "), down}}));
    RunUntilIdle();
    // The strip starts at 0 without a title, so a quarter of its right end is the width of one
    // ticker.
    const int quarter = bar->GetTickerRect().right / 4;
    EXPECT_GT(Count(kRise, 0, quarter), 20);
    EXPECT_EQ(0, Count(kFall, 0, quarter));
    EXPECT_GT(Count(kFall, quarter, 2 * quarter), 20);
    EXPECT_EQ(0, Count(kRise, quarter, 2 * quarter));

    // The latest price stays zero, which is how an index without a trade looks; its ticker must
    // turn from red to grey.
    IndexTickerQuote none{};
    none.prevClose = 3000000;
    Feed(Answer(1, {{Code(0x1100, "1A0001"), none}}));
    RunUntilIdle();
    EXPECT_EQ(0, Count(kRise, 0, quarter));
    EXPECT_GT(Count(kFlat, 0, quarter), 0);
}

TEST_F(StatusWndTest, AShortRotationIntervalBecomesTwoSecondsAndNoneStartsNoRotation) {
    struct Case {
        int stored;
        int running;
        bool rotates;
    };
    for (const Case c : {Case{500, 2000, true}, Case{0, 0, false}, Case{7000, 7000, true}}) {
        {
            // This table only writes the interval out. It is gone before MakeBar, where the bar
            // makes its own.
            StatusIndexTable table;
            table.interval = c.stored;
            ASSERT_EQ(1, table.Save());
        }
        MakeBar();
        ASSERT_NE(nullptr, g_statusIndexTable);
        EXPECT_EQ(c.running, g_statusIndexTable->interval) << c.stored;
        EXPECT_EQ(c.rotates ? bar->StatusRotateTimer() : 0, bar->GetRotateTimer()) << c.stored;
        // Needed between the cases: the constructor makes a new table only when the global pointer
        // is null.
        bar->DestroyWindow();
        bar.reset();
        EXPECT_EQ(nullptr, g_statusIndexTable) << "the window's end saves and deletes the table";
    }
}

TEST_F(StatusWndTest, AnAlarmReportBlinksUnderOneTimerUntilAnyOtherReportStopsIt) {
    MakeBar();
    const UINT message = messages::CompileDataMessage();
    EXPECT_EQ(0, bar->SendMessage(message, 0, 0));
    EXPECT_TRUE(bar->IsAlarmPending());
    EXPECT_EQ(bar->StatusAlarmBlinkTimer(), bar->GetBlinkTimer());
    bar->SendMessage(message, 0, 0);
    EXPECT_EQ(bar->StatusAlarmBlinkTimer(), bar->GetBlinkTimer()) << "restarted under the same identifier";
    // Any value other than 0 stops the blinking; 1 stands for them here.
    bar->SendMessage(message, 1, 0);
    EXPECT_FALSE(bar->IsAlarmPending());
    EXPECT_EQ(0u, bar->GetBlinkTimer());
}

TEST_F(StatusWndTest, OnceTheProgramShutsDownTheClockAndTheAlarmBlinkStandStill) {
    // Made before the bar, so that the bar's timers run on the fake time.
    platform::testing::FakeClock clock;
    MakeBar();
    bar->SendMessage(messages::CompileDataMessage(), 0, 0);
    platform::testing::AdvanceClock(clock, 500);
    EXPECT_TRUE(bar->IsBlinkPhase());
    // Completes one second: the blink has toggled twice and is back at FALSE, and the clock has
    // ticked once, which gives 09:30:01.
    platform::testing::AdvanceClock(clock, 500);
    EXPECT_FALSE(bar->IsBlinkPhase());
    const CString running = bar->GetClockText();
    EXPECT_EQ("09:30:01", running);

    SetShuttingDown(true);
    // Two seconds in all, enough for two clock ticks that must leave the text alone.
    for (int tick = 0; tick < 4; ++tick)
        platform::testing::AdvanceClock(clock, 500);
    EXPECT_EQ(running, bar->GetClockText());
    EXPECT_FALSE(bar->IsBlinkPhase());
    // The timers themselves kept running, so once the flag is cleared the next second changes the
    // text again.
    SetShuttingDown(false);
    platform::testing::AdvanceClock(clock, 1000);
    EXPECT_NE(running, bar->GetClockText());
}

TEST_F(StatusWndTest, TickersTooWideForTheirQuarterStayInsideTheStrip) {
    MakeBar();
    Configure(0, 0, 0x1100, "1A0001");
    InitTickerTexts(0);
    IndexTickerQuote up{};
    up.latest = 3100000;
    up.prevClose = 3000000;
    Feed(Answer(1, {{Code(0x1100, "1A0001"), up}}));
    // A strip of 200 pixels gives each ticker 50, far less than its four texts need.
    platform::testing::Canvas canvas(400, 24);
    CDC dc;
    dc.Attach(canvas.dc);
    // DrawTickers takes its strip as an argument, so a narrow one can be tried without laying the
    // bar out again.
    bar->DrawTickers(&dc, CRect(0, 0, 200, 24));
    // The canvas owns the DC; without the detach, the CDC's destructor would delete it before the
    // pixels are read.
    dc.Detach();
    int red = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            red += GetPixel(canvas.dc, x, y) == kRise;
    EXPECT_GT(red, 0) << "the value follows the name instead of leaving the strip";
}

} // namespace

TEST_F(StatusWndTest, AHomePictureInTheSettingsFolderAnimatesAtTheLeftOfTheBar) {
    MakeBar();
    // No file, no picture. The picture is looked for while the window is created, so a second bar
    // is made after the file is written.
    EXPECT_EQ(nullptr, bar->GetHomePicture());
    bar->DestroyWindow();
    bar.reset();
    std::ifstream shipped(LMR_RUNTIME_DIR "/Setting/home.gif", std::ios::binary);
    platform::testing::WriteTestFile("Setting\\home.gif",
                                     std::string(std::istreambuf_iterator<char>(shipped), {}));
    MakeBar();
    CPictureEx* home = bar->GetHomePicture();
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(home->IsAnimating());
    EXPECT_EQ(2u, home->GetFrames().size());
    CRect rect;
    home->GetWindowRect(&rect);
    // The window rectangle is in screen coordinates; converted, its corner must match the margins
    // 2 and 5 of CreateHomePicture.
    bar->ScreenToClient(&rect);
    EXPECT_EQ(2, rect.left);
    EXPECT_EQ(5, rect.top);
    EXPECT_EQ(static_cast<int>(0xFFFF), home->GetDlgCtrlID());
}
