#include "lmr/frame/order_reminder.h"

#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A notice as the information server sends it, with the guidance's length as given.
std::vector<BYTE> Notice(const std::string& guidance, DWORD statedLength, LONG when) {
    std::vector<BYTE> answer(185 + guidance.size(), 0);
    const WORD type = kStrategyNoticeAnswer;
    std::memcpy(answer.data(), &type, sizeof type);
    std::memcpy(answer.data() + 16, &when, sizeof when);
    std::memcpy(answer.data() + 20, "均线突破策略", std::strlen("均线突破策略"));
    std::memset(answer.data() + 52, 'P', 64);
    std::memcpy(answer.data() + 116, "someone", 7);
    std::memcpy(answer.data() + 181, &statedLength, sizeof statedLength);
    std::memcpy(answer.data() + 185, guidance.data(), guidance.size());
    return answer;
}

TEST(OrderReminderTest, ANoticeGivesItsFourTextsWithinItsFields) {
    // 2024-01-05 14:30:00 in Shanghai.
    const LONG when = 1704436200;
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
    const Case cases[] = {
        {"whole", static_cast<int>(whole.size()), 4, true},
        {"guidance shorter than stated", static_cast<int>(whole.size()), 5, false},
        {"a huge length", static_cast<int>(whole.size()), 0xFFFFFFFF, false},
        {"cut before the guidance", 184, 0, false},
        {"empty guidance", 185, 0, true},
    };
    for (const Case& c : cases) {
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
    ShowOrderReminder(texts);
    SetOrderReminderShower([&](const OrderReminderTexts& t) { shown.emplace_back(t.guidance); });
    ShowOrderReminder(texts);
    EXPECT_EQ(std::vector<std::string>{"卖出"}, shown);
    // Without an application there is no thread to post to: nothing is kept.
    const std::vector<BYTE> answer = Notice("买入", 4, 0);
    PostOrderReminder(answer.data(), static_cast<int>(answer.size()));
    platform::BringStatesToRest();
}

} // namespace
