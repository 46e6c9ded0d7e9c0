#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_records.h"
#include "common/config/info_index_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An index answer as the channel hands it over: type, market, descriptor, block length, block.
std::string indexAnswer(WORD type, const std::string& descriptor, const std::string& block) {
    std::string answer(420, '\0');
    memcpy(answer.data(), &type, 2);
    memcpy(answer.data() + 32, descriptor.data(), std::min<size_t>(descriptor.size(), 384));
    const uint32_t length = static_cast<uint32_t>(block.size());
    memcpy(answer.data() + 416, &length, 4);
    return answer + block;
}

std::vector<int32_t> groupKeys(const InfoIndexSubArray& groups) {
    std::vector<int32_t> keys;
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        keys.push_back(groups[i]->lGroupKey);
    return keys;
}

void freeGroups(InfoIndexSubArray& groups) {
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        delete groups[i];
    groups.RemoveAll();
}

} // namespace

TEST(InfoIndexRecordsTest, BlocksWithAndWithoutHeaders) {
    const std::vector<InfoIndex> two = {MakeInfoRecord(1, 1, "a"), MakeInfoRecord(2, 2, "b")};
    const struct {
        const char* name;
        std::string block;
        int count;
        size_t start;
    } cases[] = {
        {"untagged header", MakeInfoBlock(two, std::string(1, 'x')), 2, 16},
        {"no header", MakeInfoBlock(two), 2, 0},
        {"tagged uoinfo", MakeInfoBlock(two, "uoinfo"), 2, 16},
        {"tagged MORVELIX", MakeInfoBlock(two, "MORVELIX"), 2, 16},
        {"tagged NewsSend", MakeInfoBlock(two, "NewsSend"), 2, 16},
        {"tagged without header", "NewsSend" + MakeInfoBlock(two).substr(8), -1, 0},
        {"odd length", MakeInfoBlock(two) + "x", -1, 0},
        {"short tag", "uoin", -1, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -7;
        const auto* data = reinterpret_cast<const BYTE*>(c.block.data());
        const InfoIndex* records = GetInfoRecords(data, c.block.size(), count);
        if (c.count < 0) {
            EXPECT_EQ(nullptr, records);
            continue;
        }
        ASSERT_EQ(reinterpret_cast<const InfoIndex*>(data + c.start), records);
        EXPECT_EQ(c.count, count);
    }
}

TEST(InfoIndexRecordsTest, AnswersFillRecordsAndGroups) {
    InfoIndex longTitle = MakeInfoRecord(5, 2, "");
    memset(longTitle.szTitle, 'T', sizeof(longTitle.szTitle));
    const std::string answer =
        indexAnswer(0x501, "%s特色资讯路径;财经;k;InfoTree.ini",
                    MakeInfoBlock({MakeInfoRecord(5, 1, "a"), longTitle, MakeInfoRecord(0, 3, "zero"),
                                   MakeInfoRecord(7, 4, "c"), MakeInfoRecord(5, 5, "d")}));
    const CommNotifyRecord notify = WholePacketRecord(answer);
    InfoIndexArray records;
    records.Add(new InfoIndex(MakeInfoRecord(9, 9, "old")));
    InfoIndexSubArray groups;
    ASSERT_EQ(1, ParseInfoIndexAnswer(kInfoPageFeatured, &notify, &records, &groups, FALSE));
    ASSERT_EQ(5, records.GetSize());
    EXPECT_STREQ("zero", records[2]->szTitle);
    EXPECT_EQ((std::vector<int32_t>{5, 7, 5}), groupKeys(groups));
    ASSERT_EQ(2, groups[0]->arrRecords.GetSize());
    EXPECT_EQ(62u, strnlen(groups[0]->arrRecords[1]->szTitle, 64));
    EXPECT_EQ(64u, strnlen(records[1]->szTitle, 64));
    DeleteInfoRecords(records);
    freeGroups(groups);

    EXPECT_EQ(1, ParseInfoIndexAnswer(kInfoPageFeatured, &notify, nullptr, nullptr, TRUE));
    EXPECT_EQ(0, ParseInfoIndexAnswer(kInfoPageFeatured, &notify, nullptr, nullptr, FALSE));
}

TEST(InfoIndexRecordsTest, AnswersForOtherPagesOrMalformedAreRefused) {
    const std::string block = MakeInfoBlock({MakeInfoRecord(5, 1, "a")});
    const std::string intraday = indexAnswer(0x502, "%s分时资讯路径; ; ;infopath.ini", block);
    const CommNotifyRecord intradayNotify = WholePacketRecord(intraday);
    EXPECT_EQ(0, ParseInfoIndexAnswer(kInfoPageF10, &intradayNotify, nullptr, nullptr, TRUE));
    EXPECT_EQ(1, ParseInfoIndexAnswer(kInfoPageIntraday, &intradayNotify, nullptr, nullptr, TRUE));
    EXPECT_EQ(0, ParseInfoIndexAnswer(77, &intradayNotify, nullptr, nullptr, TRUE));

    std::string longer = indexAnswer(0x501, "%sF10资讯路径", block);
    uint32_t lie = static_cast<uint32_t>(block.size() + 1);
    memcpy(longer.data() + 416, &lie, 4);
    std::string noTerminator = indexAnswer(0x501, std::string(384, 'x'), block);
    const struct {
        const char* name;
        std::string answer;
    } refused[] = {{"block length beyond the data", longer},
                   {"other type", indexAnswer(0x503, "%sF10资讯路径", block)},
                   {"empty pattern", indexAnswer(0x501, " ;a;b;c", block)},
                   {"descriptor without terminator", noTerminator},
                   {"cut before the block", indexAnswer(0x501, "%sF10资讯路径", block).substr(0, 419)}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const CommNotifyRecord notify = WholePacketRecord(c.answer);
        EXPECT_EQ(0, ParseInfoIndexAnswer(kInfoPageF10, &notify, nullptr, nullptr, TRUE));
    }
    CommNotifyRecord partial = WholePacketRecord(intraday);
    partial.dwDataKind = 1;
    EXPECT_EQ(0, ParseInfoIndexAnswer(kInfoPageIntraday, &partial, nullptr, nullptr, TRUE));
    EXPECT_EQ(0, ParseInfoIndexAnswer(kInfoPageIntraday, nullptr, nullptr, nullptr, TRUE));
}

TEST(InfoIndexRecordsTest, FiltersByWordsAndRange) {
    const std::vector<InfoIndex> records = {
        MakeInfoRecord(20260101, 1, "年报 公告"), MakeInfoRecord(20260105, 2, "季报公告"),
        MakeInfoRecord(20260110, 3, "Annual report"), MakeInfoRecord(0, 4, "")};
    CPtrArray hits;
    CStringArray words;
    words.Add("公告");
    EXPECT_EQ(2, FilterInfoByWords(records.data(), 4, hits, words, nullptr, nullptr));
    EXPECT_EQ(&records[1], hits[1]);
    words.Add("年报");
    EXPECT_EQ(1, FilterInfoByWords(records.data(), 4, hits, words, nullptr, nullptr));
    CStringArray lower;
    lower.Add("annual");
    EXPECT_EQ(0, FilterInfoByWords(records.data(), 4, hits, lower, nullptr, nullptr));
    EXPECT_EQ(0, FilterInfoByWords(records.data(), 4, hits, CStringArray(), nullptr, nullptr));

    EXPECT_EQ(2, FilterInfoByRange(records.data(), 4, hits, 20260105, 20260110, nullptr, nullptr));
    EXPECT_EQ(0, FilterInfoByRange(records.data(), 4, hits, 0, 0, nullptr, nullptr));
    EXPECT_EQ(0, FilterInfoByRange(nullptr, 4, hits, 1, 2, nullptr, nullptr));
    const std::atomic<int> stop{kInfoSearchStopped};
    EXPECT_EQ(0, FilterInfoByRange(records.data(), 4, hits, 1, 30000000, nullptr, &stop));
}
