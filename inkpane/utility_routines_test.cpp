/*
 * Checks the shared helpers with small worked values, real folders below the test program folder
 * and a fake clock. The number table covers rounding, clamping and unreadable input in one loop.
 * The two wait tests post messages themselves and then look at what the wait has served.
 */
#include "inkpane/utility_routines.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/base/threads.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

TEST(InkpaneUtilityTexts, ReplaceRemoveAndPad) {
    // Raw strings: four backslashes, searched for pairs, give two. If the replacements were
    // scanned again, a single one would be left.
    EXPECT_EQ(TextErsetzen(R"(\\\\)", R"(\\)", R"(\)"), R"(\\)");
    EXPECT_EQ(TextErsetzen("%exedir%bilder", "%exedir%", "C:\\x\\"), "C:\\x\\bilder");
    EXPECT_EQ(TextErsetzen("abc", "", "x"), "abc");
    // Removing the inner "ab" joins the outer letters to another "ab", which has to go as well.
    EXPECT_EQ(TextEntfernen("aabb", "ab"), "");
    EXPECT_EQ(TextEntfernen("xaby", ""), "xaby");
    EXPECT_EQ(ZeichenErsetzen("a b c", ' ', '_'), "a_b_c");
    EXPECT_EQ(ZahlText(6, 2, 3.14159), "  3.14");
    // The width is a minimum: five digits stay whole in a field of one.
    EXPECT_EQ(ZahlText(1, 0, 12345), "12345");
    EXPECT_EQ(ZaehlerText(7), "007");
    EXPECT_EQ(ZaehlerText(1234), "1234");
}

TEST(InkpaneUtilityNumbers, TextToNumberRoundsHalvesToEvenAndClamps) {
    // The comma in "2,5" is no decimal point and is left over, hence 0. 2.5 and 3.5 go to 2 and 4,
    // the even neighbours. "1e20" is readable but too large, so it is clamped and not refused.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"1 234", 1234}, {"2,5", 0},  {"2.5", 2},  {"3.5", 4}, {"-2.5", -2},      {"", 0},
        {"abc", 0},      {"0x10", 0}, {"inf", 0},  {"nan", 0}, {"1e20", INT_MAX}, {"-99999999999", INT_MIN},
        {"  42  ", 42},  {"4 2", 42}, {"7abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextZuZahl(c.text), c.expected) << c.text;
}

TEST(InkpaneUtilityNumbers, BoundsSignsAndSwap) {
    EXPECT_EQ(Begrenzen(7, 0, 5), 5);
    EXPECT_EQ(Begrenzen(-3, 0, 5), 0);
    EXPECT_EQ(Begrenzen(3, 10, 5), 5); // crossed bounds: the upper one wins
    EXPECT_EQ(MinWert(3, -4), -4);
    EXPECT_EQ(MaxWert(3, -4), 3);
    EXPECT_EQ(Vorzeichen(-0.1), -1);
    EXPECT_EQ(Vorzeichen(0.0), 0);
    EXPECT_EQ(Vorzeichen(9), 1);
    int a[2] = {1, 2};
    int b[2] = {3, 4};
    Tauschen(a, b, sizeof a);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(b[1], 2);
    char big1[300] = {'x'};
    char big2[300] = {'y'};
    // 300 bytes exceed the limit of 256, so the first byte must still be 'x'.
    Tauschen(big1, big2, sizeof big1);
    EXPECT_EQ(big1[0], 'x');
}

TEST(InkpaneUtilityFolders, CreatesNestedFoldersAndSeesThem) {
    const std::string root = platform::testing::TestProgramFolder();
    const std::string nested = root + "a/b/c/";
    EXPECT_FALSE(OrdnerVorhanden(nested));
    EXPECT_TRUE(OrdnerAnlegen(nested));
    EXPECT_TRUE(OrdnerVorhanden(nested));
    // Creating a folder that exists already counts as success.
    EXPECT_TRUE(OrdnerAnlegen(nested));
    // A plain file has attributes too, but not the directory bit.
    const std::string file = platform::testing::WriteTestFile("plain.txt", "x");
    EXPECT_FALSE(OrdnerVorhanden(file));
    EXPECT_FALSE(OrdnerAnlegen(""));
}

TEST(InkpaneUtilityWait, ServesMessagesUntilTheClockPasses) {
    platform::testing::FakeClock clock;
    int served = 0;
    WNDCLASS wc{};
    wc.lpszClassName = "InkpaneWaitProbe";
    // The lambda captures nothing, as a window procedure must be a plain function pointer; the
    // clock and the counter therefore travel as pointers in wParam and lParam.
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_USER)
            return DefWindowProc(hwnd, message, wParam, lParam);
        // Each message moves the clock on and asks for the next, as a busy window would.
        reinterpret_cast<platform::testing::FakeClock*>(wParam)->Advance(100);
        // The limit of ten ends the chain. Without it each round of the wait would always find one
        // more message and never get back to the clock.
        if (++*reinterpret_cast<int*>(lParam) < 10)
            PostMessage(hwnd, WM_USER, wParam, lParam);
        return 0;
    };
    RegisterClass(&wc);
    HWND probe = CreateWindow("InkpaneWaitProbe", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(probe, nullptr);
    const DWORD start = GetTickCount();
    PostMessage(probe, WM_USER, reinterpret_cast<WPARAM>(&clock), reinterpret_cast<LPARAM>(&served));
    // At 100 ms a message, 250 ms have passed after the third one, at 300; hence at least three
    // served.
    Warten(250);
    EXPECT_GE(GetTickCount(), start + 250);
    EXPECT_GE(served, 3);
    DestroyWindow(probe);
}

TEST(InkpaneUtilityWait, RunsOneRoundWhenTheTimeHasPassed) {
    platform::testing::FakeClock clock;
    MSG msg;
    // Posted to the thread, not to a window. The wait must take it off the queue even though tick
    // 0 can't lie ahead, so the later PeekMessage finds nothing.
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 1, 0, 0);
    WartenBis(0);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
}

} // namespace
} // namespace inkpane
