/*
 * Drives the real dialog with clicks and keys and checks its texts, the stored profile values, its
 * place on the screen and its painted pixels. The fixture gives each test a program folder with a
 * settings folder, and Run opens the dialog, hands it to a callback and closes it. As the dialog
 * is modal, whatever a test wants to know of the window must be captured inside that callback. The
 * opening tip is random, so tests use a single tip or work out where the sequence began.
 */
#include "lmr/tools/dialogs/zov_day_tip.h"

#include "lmr/settings/settings_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::DialogItemText;
using platform::testing::WriteTestFile;

// The three texts the dialog shows.
struct Shown {
    std::string tip;
    std::string header;
    std::string footer;
    // Lets a test compare all three texts in one expectation; the stream operator below prints
    // them when it fails.
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(HWND dialog) {
    return {DialogItemText(dialog, CZovDayTip::kTipText), DialogItemText(dialog, CZovDayTip::kHeaderText),
            DialogItemText(dialog, CZovDayTip::kFooterText)};
}

// A click in the middle of the dialog's item, as the user gives it.
void Press(HWND dialog, UINT id) {
    HWND item = ::GetDlgItem(dialog, static_cast<int>(id));
    RECT size{};
    ::GetClientRect(item, &size);
    // A client rectangle starts at 0,0, so half its right and bottom edges is the centre in the
    // item's own coordinates.
    platform::testing::Click(item, {size.right / 2, size.bottom / 2});
}

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << '[' << shown.tip << '|' << shown.header << '|' << shown.footer << ']';
}

class DayTipTest : public platform::testing::AppWindowTest {
protected:
    // The base class comes first, then the program folder, because the settings folder is created
    // beneath it and the tips file is written there.
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
        ::CreateDirectory(GetAppPath() + "Setting", nullptr);
        UseProfileInSettingsFolder(app);
    }
    static void WriteTips(const std::string& content) { WriteTestFile("Setting\\tips.txt", content); }
    // Runs the tip as the program does; act sees it open, then it is closed with "关闭" (IDOK) or
    // Escape (IDCANCEL) unless act closed it. Whether it came up.
    bool Run(bool atStartUp, std::function<void(HWND)> act, UINT closeId = IDOK) {
        // The answer is set up before RunDayTip, which does not return until the dialog has
        // closed.
        platform::testing::ModalAnswers answers;
        bool opened = false;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                opened = true;
                act(dialog);
                // A callback may have closed the dialog itself; a second closing click would then
                // have no target.
                if (!::IsWindowVisible(dialog))
                    return;
                if (closeId == IDCANCEL)
                    platform::testing::TapKey(VK_ESCAPE);
                else
                    Press(dialog, closeId);
            },
            IDCANCEL, CZovDayTip::kTemplateId);
        RunDayTip(atStartUp);
        // Adds up over all runs of one test, so a single check at the end covers them.
        unanswered += answers.Unanswered().size();
        // Stays false when the dialog never came up, since only the callback sets it.
        return opened;
    }
    // The fallback -1 tells a key that was never written from a stored 0.
    int Profile(const char* key) { return static_cast<int>(app.GetProfileInt("Tip", key, -1)); }

    // Modals that came up unasked for, such as an error box.
    size_t unanswered = 0;
};

TEST_F(DayTipTest, ALinesTabsGiveTheTipItsHeaderAndFooter) {
    // A line without tabs, or with an empty header, gets the stock header, while a missing footer
    // stays empty. The fourth row also has blanks and a tab after its footer that must not show,
    // and the last has no line end.
    const struct {
        const char* line;
        Shown shown;
    } cases[] = {
        {"甲\t乙\t丙\r\n", {"甲", "乙", "丙"}},
        {"甲\t乙\r\n", {"甲", "乙", ""}},
        {"甲乙丙\r\n", {"甲乙丙", "您是否知道...", ""}},
        {"甲\t\t\t丙 \t \r\n", {"甲", "您是否知道...", "丙"}},
        {"甲\t乙\t丙", {"甲", "乙", "丙"}},
    };
    for (const auto& c : cases) {
        WriteTips(c.line);
        Shown first, next;
        Run(false, [&](HWND dialog) {
            // With one tip in the file the random skip always wraps to the same line, so the first
            // text is predictable.
            first = ShownBy(dialog);
            Press(dialog, CZovDayTip::kNextButton);
            next = ShownBy(dialog);
        });
        EXPECT_EQ(first, c.shown) << c.line;
        EXPECT_EQ(next, c.shown) << "the only tip comes again: " << c.line;
        EXPECT_EQ(unanswered, 0u) << c.line;
    }
}

TEST_F(DayTipTest, NextGoesDownTheFileAndBackToItsTopAndRemembersWhereItStands) {
    const std::vector<std::string> tips = {"一", "二二", "三三三"};
    // Where each line ends in the file (two bytes a character, CR LF after each).
    const std::vector<int> ends = {4, 10, 18};
    WriteTips("一\r\n二二\r\n三三三\r\n");
    std::vector<std::string> seen;
    std::vector<int> positions;
    Run(false, [&](HWND dialog) {
        // Four showings of three tips cross the end of the file at least once, wherever the
        // opening landed.
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                Press(dialog, CZovDayTip::kNextButton);
            seen.push_back(ShownBy(dialog).tip);
            // Read while the dialog is open, as the position is stored with each tip and not on
            // closing.
            positions.push_back(Profile("FilePos"));
        }
    });
    ASSERT_EQ(seen.size(), 4u);
    size_t at = 0;
    // Finds which tip the opening chose; the expected sequence is counted from there.
    while (at < tips.size() && tips[at] != seen.front())
        ++at;
    ASSERT_LT(at, tips.size()) << seen.front();
    for (size_t i = 0; i < seen.size(); ++i) {
        // If the opening landed on the second tip, at is 1 and the order is second, third, first,
        // second, with positions 10, 18, 4, 10.
        EXPECT_EQ(seen[i], tips[(at + i) % tips.size()]) << i;
        EXPECT_EQ(positions[i], ends[(at + i) % tips.size()]) << i;
    }
    EXPECT_EQ(unanswered, 0u);
}

TEST_F(DayTipTest, TheStartUpBoxIsStoredOnCloseAndDecidesTheNextStart) {
    WriteTips("甲\r\n");
    // Cleared and closed: the next start shows nothing, the menu still does.
    EXPECT_TRUE(Run(false, [](HWND dialog) {
        // Ticked at first, because nothing has been stored yet.
        EXPECT_EQ(::IsDlgButtonChecked(dialog, CZovDayTip::kStartUpBox), BST_CHECKED);
        Press(dialog, CZovDayTip::kStartUpBox);
    }));
    // The value is inverted: a cleared box is stored as 1.
    EXPECT_EQ(Profile("StartUp"), 1);
    // Run answers false because RunDayTip returns before opening the dialog, so the callback is
    // not called.
    EXPECT_FALSE(Run(true, [](HWND) {}));
    // Ticked again and left with Escape: the start shows it once more.
    EXPECT_TRUE(Run(
        false,
        [](HWND dialog) {
            EXPECT_EQ(::IsDlgButtonChecked(dialog, CZovDayTip::kStartUpBox), BST_UNCHECKED);
            Press(dialog, CZovDayTip::kStartUpBox);
        },
        IDCANCEL));
    // Leaving with Escape stores the choice just as the close button does.
    EXPECT_EQ(Profile("StartUp"), 0);
    EXPECT_TRUE(Run(true, [](HWND) {}));
}

TEST_F(DayTipTest, TheStartShowsTheTipUnlessTheUserTurnedItOff) {
    // Any number but 0 turns the start-up tip off, as the row with 7 shows, while a call on demand
    // ignores the stored value.
    const struct {
        const char* stored; // null: never stored
        bool atStartUp;
        bool shown;
    } cases[] = {
        {nullptr, true, true}, {"0", true, true},  {"1", true, false},
        {"7", true, false},    {"1", false, true}, {nullptr, false, true},
    };
    WriteTips("甲\r\n");
    for (const auto& c : cases) {
        // A null value removes the key. This is needed between rows, since closing the dialog in
        // the row before has stored a value.
        app.WriteProfileString("Tip", "StartUp", c.stored);
        EXPECT_EQ(Run(c.atStartUp, [](HWND) {}), c.shown)
            << (c.stored != nullptr ? c.stored : "none") << (c.atStartUp ? " at start" : " on demand");
    }
}

// The start's tip comes up in the middle of the screen, not in the top left corner over the main
// window's menu.
TEST_F(DayTipTest, TheStartsTipComesUpInTheMiddleOfTheScreen) {
    WriteTips("甲\r\n");
    RECT placed{};
    ASSERT_TRUE(Run(true, [&](HWND dialog) { ::GetWindowRect(dialog, &placed); }));
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The tolerance of 1 allows for the halves lost in integer division.
    EXPECT_NEAR((placed.left + placed.right) / 2, screenWidth / 2, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, screenHeight / 2, 1);
}

TEST_F(DayTipTest, AMissingFileSaysSoAndAnEmptyOneShowsNothing) {
    Shown shown;
    bool nextEnabled = true;
    // No tips file has been written at this point, so the dialog opens without one.
    Run(false, [&](HWND dialog) {
        shown = ShownBy(dialog);
        nextEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, CZovDayTip::kNextButton)) != FALSE;
    });
    EXPECT_EQ(shown, (Shown{"文件不存在！", "Oops!", ""}));
    EXPECT_FALSE(nextEnabled);

    // From here the file exists but is empty: it opens, so the error texts must not appear, and
    // pressing next must change nothing.
    WriteTips("");
    Shown afterNext;
    Run(false, [&](HWND dialog) {
        shown = ShownBy(dialog);
        Press(dialog, CZovDayTip::kNextButton);
        afterNext = ShownBy(dialog);
    });
    EXPECT_EQ(shown, Shown{});
    EXPECT_EQ(afterNext, Shown{});
    // The profile's fallback shows that neither run stored a position.
    EXPECT_EQ(Profile("FilePos"), -1) << "nothing was read";
    EXPECT_EQ(unanswered, 0u) << "no error is raised";
}

TEST_F(DayTipTest, TheBulbStandsOnAGreyBandOfTheWhitePanel) {
    // A white picture with a red heart.
    platform::ArgbImage bulb(6, 6, 0xFFFFFFFFu);
    // The red pixel marks the drawing, which the grey fill must leave alone; the white around it
    // touches the corner where the fill starts.
    bulb.At(3, 3) = 0xFFFF0000u;
    std::string png;
    ASSERT_TRUE(platform::EncodePng(bulb, png));
    // The file's number is that of kBulbBitmap, the resource the dialog loads.
    WriteTestFile("res\\112.png", png);
    WriteTips("甲\r\n");
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    Run(false, [&](HWND dialog) {
        // Lets the pending painting finish before pixels are read.
        platform::testing::RunUntilIdle();
        // Converts to the dialog's client coordinates, the ones its painting uses.
        auto itemRect = [dialog](UINT id) {
            RECT rect{};
            ::GetWindowRect(::GetDlgItem(dialog, static_cast<int>(id)), &rect);
            ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            return rect;
        };
        const RECT panel = itemRect(CZovDayTip::kTipPanel);
        const RECT place = itemRect(CZovDayTip::kBulbPlace);
        const RECT header = itemRect(CZovDayTip::kHeaderText);
        auto pixel = [dialog](LONG x, LONG y) { return platform::WindowPixel(dialog, {x, y}); };
        EXPECT_EQ(pixel(place.left, place.top), shadow) << "the bulb's white became the band's grey";
        // The bulb is drawn unscaled, so picture pixel 3,3 lies three pixels in from the corner of
        // its place.
        EXPECT_EQ(pixel(place.left + 3, place.top + 3), RGB(255, 0, 0));
        EXPECT_EQ(pixel(place.left + 1, place.bottom + 4), shadow) << "the band runs down the panel";
        // The inset is 6 pixels: 7 from the left and 8 from the bottom lie just inside the painted
        // area, while the 3 used next falls in the strip left unpainted.
        EXPECT_EQ(pixel(panel.left + 7, panel.bottom - 8), shadow);
        EXPECT_EQ(pixel(panel.left + 3, panel.bottom - 8), ::GetSysColor(COLOR_3DFACE))
            << "outside the inset";
        EXPECT_EQ(pixel(place.right + 2, panel.bottom - 8), RGB(255, 255, 255)) << "right of the band";
        // A corner of the header control away from its letters, so this checks the brush that
        // OnCtlColorStatic returns.
        EXPECT_EQ(pixel(header.right - 2, header.bottom - 2), RGB(255, 255, 255)) << "texts stand on white";
    });
}

} // namespace
