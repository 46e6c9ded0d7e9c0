#include "common/store/outstanding_info_requests.h"

#include "common/config/info_request.h"
#include "common/store/info_answers.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void PutOutstandingText(std::string& record, size_t offset, size_t width, const std::string& text) {
    std::memcpy(record.data() + offset, text.data(), std::min(width - 1, text.size()));
}

std::string OutstandingRequest(WORD type, const std::string& path, const std::string& title = "") {
    std::string request(kInfoRecordSize, '\0');
    std::memcpy(request.data(), &type, 2);
    PutOutstandingText(request, kInfoTitleOffset, kInfoTitleWidth, title);
    PutOutstandingText(request, kInfoPathOffset, kInfoPathWidth, path);
    return request;
}

std::string OutstandingAnswer(WORD type, const std::string& path, const std::string& title = "") {
    std::string answer(kInfoAnswerTextAt, '\0');
    std::memcpy(answer.data(), &type, 2);
    PutOutstandingText(answer, kInfoAnswerTitleAt, kInfoTitleWidth, title);
    PutOutstandingText(answer, kInfoAnswerPathAt, kInfoPathWidth, path);
    return answer + "bytes";
}

void Note(const std::string& request) {
    NoteSentInfoRequests(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()));
}

bool Take(const std::string& answer) {
    return TakeAnsweredInfoRequest(reinterpret_cast<const BYTE*>(answer.data()),
                                   static_cast<int>(answer.size()));
}

class OutstandingInfoRequestsTest : public ::testing::Test {
protected:
    // A request a test leaves unanswered is the state it made on purpose.
    void TearDown() override { platform::BringStatesToRest(); }
    platform::testing::FakeClock clock;
};

TEST_F(OutstandingInfoRequestsTest, AnAnswerIsTakenOnlyForARequestOfItsTypeAndName) {
    const struct {
        const char* label;
        std::string request;
        std::string answer;
        bool taken;
    } cases[] = {
        {"same file", OutstandingRequest(0x0505, "dynnews.ini"), OutstandingAnswer(0x0505, "dynnews.ini"),
         true},
        {"letter case", OutstandingRequest(0x0505, "HELP.CHM"), OutstandingAnswer(0x0505, "help.chm"), true},
        {"the name's folders", OutstandingRequest(0x0502, "http://x/y/a.txt"),
         OutstandingAnswer(0x0502, "a.txt"), true},
        {"an item under its title", OutstandingRequest(0x0503, "news\\b.txt", "年报"),
         OutstandingAnswer(0x0503, "b.txt", "年报"), true},
        {"another item of the file", OutstandingRequest(0x0503, "b.txt", "年报"),
         OutstandingAnswer(0x0503, "b.txt", "季报"), false},
        {"another file", OutstandingRequest(0x0505, "dynnews.ini"),
         OutstandingAnswer(0x0505, "Quillmere.ini"), false},
        {"another type", OutstandingRequest(0x0504, "mine.txt"), OutstandingAnswer(0x0505, "mine.txt"),
         false},
        {"no name", OutstandingRequest(0x0505, ""), OutstandingAnswer(0x0505, ""), false},
        {"not an information request", OutstandingRequest(0x0402, "a.txt"),
         OutstandingAnswer(0x0402, "a.txt"), false},
        {"an answer cut before its path", OutstandingRequest(0x0505, "a.txt"),
         OutstandingAnswer(0x0505, "a.txt").substr(0, 400), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Note(c.request);
        EXPECT_EQ(c.taken, Take(c.answer));
        platform::BringStatesToRest();
    }
}

TEST_F(OutstandingInfoRequestsTest, OneRequestLetsOneAnswerIn) {
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
}

TEST_F(OutstandingInfoRequestsTest, ARequestUnansweredForTenMinutesIsForgotten) {
    Note(OutstandingRequest(0x0505, "late.ini"));
    Note(OutstandingRequest(0x0505, "in-time.ini"));
    clock.Advance(10 * 60 * 1000);
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "in-time.ini")));
    clock.Advance(1);
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "late.ini")));
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
}

TEST_F(OutstandingInfoRequestsTest, EveryRequestOfABatchIsNoted) {
    const std::string first = OutstandingRequest(0x0502, "index.dat");
    const std::string second = OutstandingRequest(0x0505, "dynnews.ini");
    std::string batch(22, '\0');
    const WORD type = 0x8FFE;
    const SHORT count = 2;
    const SHORT length = static_cast<SHORT>(kInfoRecordSize);
    std::memcpy(batch.data(), &type, 2);
    std::memcpy(batch.data() + 16, &count, 2);
    std::memcpy(batch.data() + 18, &length, 2);
    std::memcpy(batch.data() + 20, &length, 2);
    Note(batch + first + second);
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0502, "index.dat")));
    // A batch whose members run past its end notes nothing.
    Note(batch + first);
    EXPECT_FALSE(Take(OutstandingAnswer(0x0502, "index.dat")));
}

TEST_F(OutstandingInfoRequestsTest, TheOldestRequestGoesWhenTooManyWait) {
    Note(OutstandingRequest(0x0505, "first.ini"));
    for (int i = 0; i < 256; ++i)
        Note(OutstandingRequest(0x0505, "more" + std::to_string(i) + ".ini"));
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "first.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "more0.ini")));
}

} // namespace
