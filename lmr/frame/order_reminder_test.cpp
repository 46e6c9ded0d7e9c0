/*
 * Checks how a strategy notice is read, queued, shown and sounded. Notices are built byte by byte
 * at the offsets the reader uses, so a test can state a guidance length that differs from the
 * bytes present. The queue lives for the whole process, and so do the posted messages, so the
 * tests that touch them empty them again. The sound tests use their own fixture with a program
 * folder, default options and a backend that lists the sounds asked for.
 */
#include "lmr/frame/order_reminder.h"

#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/sound_api.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A notice as the information server sends it, with the guidance's length as given.
std::vector<BYTE> Notice(const std::string& guidance, DWORD statedLength, LONG when) {
    // The zero fill ends the strategy's name; the guidance runs to the last byte with no
    // terminator, so its stated length alone bounds it.
    std::vector<BYTE> answer(185 + guidance.size(), 0);
    const WORD type = kStrategyNoticeAnswer;
    std::memcpy(answer.data(), &type, sizeof type);
    std::memcpy(answer.data() + 16, &when, sizeof when);
    std::memcpy(answer.data() + 20, "均线突破策略", std::strlen("均线突破策略"));
    // All 64 bytes are filled and the sender follows directly at 116, so a publisher read past its
    // width would pick up "someone".
    std::memset(answer.data() + 52, 'P', 64);
    std::memcpy(answer.data() + 116, "someone", 7);
    std::memcpy(answer.data() + 181, &statedLength, sizeof statedLength);
    std::memcpy(answer.data() + 185, guidance.data(), guidance.size());
    return answer;
}

TEST(OrderReminderTest, ANoticeGivesItsFourTextsWithinItsFields) {
    // 2024-01-05 14:30:00 in Shanghai.
    const LONG when = 1704436200;
    // Four Chinese characters at two bytes each and 13 ASCII characters make the 21 bytes stated.
    const std::vector<BYTE> answer = Notice("逢低买入<b>600000</b>", 21, when);
    OrderReminderTexts texts;
    ASSERT_TRUE(ReadStrategyNotice(answer.data(), static_cast<int>(answer.size()), &texts));
    EXPECT_STREQ("均线突破策略", texts.strategy);
    EXPECT_STREQ("2024-01-05 14:30:00", texts.time);
    EXPECT_EQ(std::string(64, 'P'), std::string(texts.publisher)) << "a full field keeps no terminator";
    EXPECT_STREQ("逢低买入<b>600000</b>", texts.guidance) << "the server's text, as it came";
}

TEST(OrderReminderTest, ShortNoticesAndOverlongGuidanceAreRefused) {
    const std::vector<BYTE> whole = Notice("买入", 4, 0);
    struct Case {
        const char* what;
        int length;
        DWORD stated;
        bool read;
    };
    // The whole notice has 189 bytes, 4 of them guidance. At a length of 184 even a stated 0 is
    // refused, for the fixed part is cut; at 185 a stated 0 fits exactly.
    const Case cases[] = {
        {"whole", static_cast<int>(whole.size()), 4, true},
        {"guidance shorter than stated", static_cast<int>(whole.size()), 5, false},
        {"a huge length", static_cast<int>(whole.size()), 0xFFFFFFFF, false},
        {"cut before the guidance", 184, 0, false},
        {"empty guidance", 185, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh copy, so the length written for one case does not reach the next.
        std::vector<BYTE> answer = whole;
        std::memcpy(answer.data() + 181, &c.stated, sizeof c.stated);
        OrderReminderTexts texts;
        EXPECT_EQ(c.read, ReadStrategyNotice(answer.data(), c.length, &texts)) << c.what;
    }
}

TEST(OrderReminderTest, RemindersGoToTheInstalledShowerOrNowhere) {
    std::vector<std::string> shown;
    OrderReminderTexts texts;
    texts.guidance = "卖出";
    // No shower is installed yet. The single entry expected below shows that this call was dropped
    // and not kept for later.
    ShowStrategySignal(texts);
    // The lambda holds shown by reference; shown is declared first and so outlives the handle.
    const ServiceHandle orderReminderShower =
        OrderReminderShower.Fill([&](const OrderReminderTexts& t) { shown.emplace_back(t.guidance); });
    ShowStrategySignal(texts);
    EXPECT_EQ(std::vector<std::string>{"卖出"}, shown);
    // Without an application there is no thread to post to: nothing is kept.
    const std::vector<BYTE> answer = Notice("买入", 4, 0);
    PostOrderReminder(answer.data(), static_cast<int>(answer.size()));
    EXPECT_FALSE(TakeOrderReminder().has_value());
    platform::BringStatesToRest();
}

// A posted reminder waits beside its message until the application thread takes it, once; one whose
// message is never dispatched is still freed.
TEST(OrderReminderTest, APostedReminderWaitsUntilTheApplicationTakesIt) {
    // With an application object AfxGetApp is no longer null, and reminders are posted to this
    // test's own thread.
    CWinApp app;
    const std::vector<BYTE> buy = Notice("买入", 4, 0);
    const std::vector<BYTE> sell = Notice("卖出", 4, 0);
    PostOrderReminder(buy.data(), static_cast<int>(buy.size()));
    // Taken without dispatching the message: the texts come from the queue, and the message is
    // merely the call to look there.
    const std::optional<OrderReminderTexts> taken = TakeOrderReminder();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(CString("买入"), taken->guidance);
    EXPECT_FALSE(TakeOrderReminder().has_value());
    PostOrderReminder(sell.data(), static_cast<int>(sell.size()));
    const std::vector<std::string> away = platform::StatesAwayFromRest();
    EXPECT_NE(std::find(away.begin(), away.end(), "order reminders waiting: 1"), away.end());
    platform::BringStatesToRest();
    MSG message{};
    // Both posts left a message on this thread although their texts are gone. They are removed
    // here so that no later test meets them; PM_REMOVE does the work and the body stays empty.
    while (::PeekMessage(&message, nullptr, kOrderReminderMessage, kOrderReminderMessage, PM_REMOVE)) {
    }
}

// Gives each test the default options in a program folder of its own, and drops them again before
// the window environment goes.
class StrategySoundTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override {
        ResetPublicData();
        WindowTest::TearDown();
    }
    // Counted when the fixture is built, before SetUp. The checks add to this number and so do not
    // need the backend's list to start empty.
    size_t soundsBefore = platform::testing::Headless()->Sounds().size();
};

TEST_F(StrategySoundTest, TheReminderSoundsOnlyWithTheOptionOnAndTheFile) {
    ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kStrategySoundOption);
    ASSERT_NE(nullptr, option);
    EXPECT_EQ(1, GetPublicData()->GetOptionInt(kStrategySoundOption)) << "on by default";
    PlayStrategySound();
    EXPECT_EQ(soundsBefore, platform::testing::Headless()->Sounds().size()) << "no file, no sound";
    platform::testing::WriteTestFile("Setting\\Strategy.wav", "RIFF");
    struct Case {
        const char* value;
        size_t sounds;
    };
    // The counts add up over the loop: "0" leaves the total unchanged, "1" brings it to one and
    // "2" to two, as any value of at least 1 sounds.
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 2}}) {
        option->m_value = c.value;
        PlayStrategySound();
        EXPECT_EQ(soundsBefore + c.sounds, platform::testing::Headless()->Sounds().size()) << c.value;
    }
    const platform::HeadlessBackend::SoundRequest played = platform::testing::Headless()->Sounds().back();
    EXPECT_TRUE(played.path.ends_with("/Setting/Strategy.wav")) << played.path;
    // PlayStrategySound passes SND_FILENAME as well; the recorded request carries the asynchronous
    // flag alone.
    EXPECT_EQ(static_cast<DWORD>(SND_ASYNC), played.flags) << "played without waiting";
}

} // namespace
