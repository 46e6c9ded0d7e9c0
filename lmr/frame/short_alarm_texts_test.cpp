#include "lmr/frame/short_alarm_texts.h"

#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ShortAlarmEntry Entry(DWORD flags, float value) {
    ShortAlarmEntry entry{};
    entry.code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}};
    entry.flags = flags;
    entry.value = value;
    entry.price = 10500;
    return entry;
}

TEST(ShortAlarmTextTest, TheFirstKindOfTheFlagsNamesTheEvent) {
    const struct {
        DWORD flags;
        float value;
        const char* text;
    } cases[] = {
        {0x3, 1.5f, "大幅放量:1.500"},
        {0x2, 1234.6f, "巨额买入:1235 万"},
        {0x20, 300, "大单卖出:300 手"},
        {0x20000, 0, "尾盘攻击"},
        {0x2000, 0, ""},
        {0x2000, 2.5f, ":"},
        {0, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FormatShortAlarmText(Entry(c.flags, c.value)), c.text) << std::hex << c.flags;
}

TEST(ShortAlarmTextTest, TheRowShowsThePriceInThousandths) {
    const ShortAlarmRow row = MakeShortAlarmRow(Entry(0x2, 1234.6f));
    EXPECT_STREQ(row.priceText, "10.500");
    EXPECT_STREQ(row.text, "巨额买入:1235 万");
    EXPECT_EQ(row.extra[0], -1);
}

TEST(ShortAlarmTextTest, EntriesAreReadOnlyWhereTheAnswerHoldsThem) {
    std::string answer(20, '\0');
    WriteField<WORD>(answer.data(), 0, kShortAlarmAnswer);
    WriteField<WORD>(answer.data(), 16, 5);
    for (int i = 0; i < 2; ++i) {
        const ShortAlarmEntry entry = Entry(0x1u << i, 1);
        answer.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    answer.append(10, '\0');
    const auto entries = ReadShortAlarmAnswer(reinterpret_cast<const BYTE*>(answer.data()), answer.size());
    ASSERT_EQ(entries.size(), 2u) << "five announced, two whole";
    EXPECT_EQ(entries[1].flags, 0x2u);
}

TEST(HitSendRecordTest, TheReceiversKeepTheirNamesBeforeTheirPoints) {
    EXPECT_STREQ(HitReceiverList("zhang.a;li.b"), "zhang;li");
    EXPECT_STREQ(HitReceiverList("wang;zhao.x"), "wang;zhao");
    EXPECT_STREQ(HitReceiverList(""), "");
}

TEST(HitSendRecordTest, TheRecordCarriesTheReceiversAndTheHit) {
    ShortAlarmRow row = MakeShortAlarmRow(Entry(0x2, 1234.6f));
    row.text = CString(std::string(70, 'x').c_str());
    const HitRecord hit = MakeHitRecord(row);
    EXPECT_EQ(std::string(hit.text, sizeof hit.text), std::string(64, 'x')) << "cut to its field";
    const CString receivers = HitReceiverList("zhang.a;li.b");
    const std::string record = BuildHitSendRecord(77, receivers, hit, "10086");
    ASSERT_EQ(record.size(), 271u);
    EXPECT_EQ(ReadField<WORD>(record.data(), 0), 0x0F08);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 4), 77u);
    EXPECT_EQ(ReadField<WORD>(record.data(), 20), 0x0104);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 24), 8u + 144 + 91);
    EXPECT_EQ(std::string(record.data() + 28), "10086");
    EXPECT_EQ(ReadField<DWORD>(record.data(), 92), 8u);
    EXPECT_EQ(record.substr(100, 8), "zhang;li");
    EXPECT_EQ(ReadField<DWORD>(record.data(), 108), 1u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 112), 144u);
    EXPECT_EQ(record.compare(116, 144, reinterpret_cast<const char*>(&hit), 144), 0);
    EXPECT_EQ(record.substr(260), std::string(11, '\0'));
    EXPECT_TRUE(BuildHitSendRecord(77, "", hit, "10086").empty());
}

} // namespace
