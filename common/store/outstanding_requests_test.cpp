#include "common/store/outstanding_requests.h"

#include "common/config/info_request.h"
#include "common/store/file_answer_layouts.h"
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
    NoteSentRequests(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()));
}

bool Take(const std::string& answer) {
    return TakeAnsweredInfoRequest(reinterpret_cast<const BYTE*>(answer.data()),
                                   static_cast<int>(answer.size()));
}

// A record of the size with its type at 0, the requester at 4, and texts and numbers where given.
struct RecordField {
    size_t offset;
    size_t width;
    std::string text;
    DWORD number = 0;
};
std::string FileRecord(WORD type, size_t size, std::initializer_list<RecordField> fields,
                       DWORD requester = 0) {
    std::string record(size, '\0');
    std::memcpy(record.data(), &type, 2);
    std::memcpy(record.data() + 4, &requester, 4);
    for (const RecordField& field : fields) {
        if (field.text.empty())
            std::memcpy(record.data() + field.offset, &field.number, 4);
        else
            PutOutstandingText(record, field.offset, field.width, field.text);
    }
    return record;
}

AnswerMatch Match(const std::string& answer) {
    return MatchAnsweredRequest(reinterpret_cast<const BYTE*>(answer.data()),
                                static_cast<int>(answer.size()));
}

class OutstandingRequestsTest : public ::testing::Test {
protected:
    // A request a test leaves unanswered is the state it made on purpose.
    void TearDown() override { platform::BringStatesToRest(); }
    platform::testing::FakeClock clock;
};

TEST_F(OutstandingRequestsTest, AnAnswerIsTakenOnlyForARequestOfItsTypeAndName) {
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

TEST_F(OutstandingRequestsTest, OneRequestLetsOneAnswerIn) {
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
}

TEST_F(OutstandingRequestsTest, ARequestUnansweredForTenMinutesIsForgotten) {
    Note(OutstandingRequest(0x0505, "late.ini"));
    Note(OutstandingRequest(0x0505, "in-time.ini"));
    clock.Advance(10 * 60 * 1000);
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "in-time.ini")));
    clock.Advance(1);
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "late.ini")));
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
}

TEST_F(OutstandingRequestsTest, EveryRequestOfABatchIsNoted) {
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

TEST_F(OutstandingRequestsTest, TheOldestRequestGoesWhenTooManyWait) {
    Note(OutstandingRequest(0x0505, "first.ini"));
    for (int i = 0; i < 256; ++i)
        Note(OutstandingRequest(0x0505, "more" + std::to_string(i) + ".ini"));
    EXPECT_FALSE(Take(OutstandingAnswer(0x0505, "first.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "more0.ini")));
}

TEST_F(OutstandingRequestsTest, EachFileAnswerIsAskedOnlyByTheRequestOfItsNameOrKind) {
    const std::string bundleRequest =
        FileRecord(kArchiveAnswer, kBundleRequestSize,
                   {{kBundleRequestNameOffset, kBundleRequestNameWidth, "selfBlock.zip"},
                    {kBundleRequestKindOffset, 4, "", 27}});
    const auto bundleAnswer = [](const char* name, DWORD kind) {
        return FileRecord(kArchiveAnswer, 430,
                          {{kArchiveNameOffset, kArchiveNameWidth, name}, {kArchiveKindOffset, 4, "", kind}});
    };
    const auto blockRecord = [](WORD type, int nameAt, DWORD requester, const char* name) {
        return FileRecord(type, 60, {{static_cast<size_t>(nameAt), kBlockNameWidth, name}}, requester);
    };
    const std::string siteAnswer = FileRecord(
        kSiteSettingsAnswer, 290, {{kSiteSettingsPathOffset, kSiteSettingsPathWidth, "x\\sjsxxn.ini"}});
    const std::string stamp = FileRecord(kFinanceRecordsAnswer, 28, {});
    const struct {
        const char* label;
        std::string request;
        std::string answer;
        AnswerMatch match;
    } cases[] = {
        {"the bundle asked for", bundleRequest, bundleAnswer("selfBlock.zip", 27), AnswerMatch::Asked},
        {"a bundle under another folder kind", bundleRequest, bundleAnswer("selfBlock.zip", 23),
         AnswerMatch::Unasked},
        {"another bundle", bundleRequest, bundleAnswer("_selfFace.zip", 27), AnswerMatch::Unasked},
        {"the block of the requester",
         blockRecord(kBlockFileAnswer, kBlockRequestNameOffset, 27290, "系统股票池"),
         blockRecord(kBlockFileAnswer, kBlockNameOffset, 27290, "系统股票池"), AnswerMatch::Asked},
        {"the block for another requester",
         blockRecord(kBlockFileAnswer, kBlockRequestNameOffset, 5, "系统股票池"),
         blockRecord(kBlockFileAnswer, kBlockNameOffset, 27290, "系统股票池"), AnswerMatch::Unasked},
        {"a site settings file of a file asked for", OutstandingRequest(0x0505, "sjsxxn.ini"), siteAnswer,
         AnswerMatch::Asked},
        {"a site settings file of another file", OutstandingRequest(0x0505, "condition.ini"), siteAnswer,
         AnswerMatch::Unasked},
        {"finance records", stamp, FileRecord(kFinanceRecordsAnswer, 40, {}), AnswerMatch::Asked},
        {"the finance file for finance records", stamp, FileRecord(kFinanceFileAnswer, 430, {}),
         AnswerMatch::Asked},
        {"ex-rights for finance", stamp, FileRecord(kExRightsFileAnswer, 430, {}), AnswerMatch::Unasked},
        {"system blocks never asked", stamp, FileRecord(kSystemBlocksAnswer, 430, {}), AnswerMatch::Unasked},
        {"an extension file never asked", stamp,
         FileRecord(kExtensionFileAnswer, 300, {{kExtensionNameOffset, kExtensionNameWidth, "a.so"}}),
         AnswerMatch::Unasked},
        {"the account records of the window that asked", FileRecord(kAccountServiceAnswer, 40, {}, 77),
         FileRecord(kAccountServiceAnswer, 40, {}, 77), AnswerMatch::Asked},
        {"the account records of another window", FileRecord(kAccountServiceAnswer, 40, {}, 77),
         FileRecord(kAccountServiceAnswer, 40, {}, 78), AnswerMatch::Unasked},
        {"a quote answer", stamp, FileRecord(0x0201, 40, {}), AnswerMatch::Free},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Note(c.request);
        EXPECT_EQ(c.match, Match(c.answer));
        if (c.match == AnswerMatch::Asked) {
            EXPECT_EQ(AnswerMatch::Unasked, Match(c.answer)) << "one request lets one answer in";
        }
        platform::BringStatesToRest();
    }
}

TEST_F(OutstandingRequestsTest, TheFrameOnlyLooksAtAnInformationAnswerWhichTheStoreTakes) {
    Note(OutstandingRequest(0x0505, "dynnews.ini"));
    EXPECT_EQ(AnswerMatch::Asked, Match(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_EQ(AnswerMatch::Asked, Match(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_TRUE(Take(OutstandingAnswer(0x0505, "dynnews.ini")));
    EXPECT_EQ(AnswerMatch::Unasked, Match(OutstandingAnswer(0x0505, "dynnews.ini")));
}

} // namespace
