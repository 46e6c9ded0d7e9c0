#include "common/messages/carrier_values.h"

#include <cstring>

namespace {

TEST(CarrierValues, InstrumentCodeIsTheHexDigitsPaddedToSix) {
    EXPECT_EQ(InstrumentCodeOfWParam(0x600000), "600000");
    EXPECT_EQ(InstrumentCodeOfWParam(1), "000001");
    EXPECT_EQ(InstrumentCodeOfWParam(0x1234567), "1234567");
}

TEST(CarrierValues, BlockProgressSwitchesTextAtOneHundred) {
    EXPECT_STREQ(BlockProgressOf(150).text, "板块统计...");
    EXPECT_EQ(BlockProgressOf(150).percent, 50);
    EXPECT_STREQ(BlockProgressOf(40).text, "单股计算...");
    EXPECT_EQ(BlockProgressOf(40).percent, 40);
    EXPECT_EQ(CalculationProgressText(3, 10), "进行中: 3 / 10");
}

TEST(CarrierValues, CopiedRecordIsAnIndependentCopy) {
    BYTE record[28];
    for (int i = 0; i < 28; ++i)
        record[i] = static_cast<BYTE>(i);
    const LRESULT copy = CopyCompileRecord(reinterpret_cast<LPARAM>(record));
    ASSERT_NE(copy, 0);
    record[5] = 99;
    EXPECT_EQ(reinterpret_cast<const BYTE*>(copy)[5], 5);
    FreeCompileRecord(copy);
    EXPECT_EQ(CopyCompileRecord(0), 0);
}

TEST(CarrierValues, MarketClassAndPeriodKeyRoundTrip) {
    EXPECT_EQ(MarketClassOfPageValue(0x1234), 0x1000);
    EXPECT_EQ(MarketClassOfPageValue(0x5A0FF), 0xA000);
    const UINT parent = 0xC123;
    const LPARAM key = PeriodKeyLParam(29849, parent);
    EXPECT_EQ(static_cast<DWORD>(key), (6u << 16) | 0xC123u);
    EXPECT_EQ(PeriodOfKeyLParam(key, parent), 6u);
    EXPECT_FALSE(PeriodOfKeyLParam(key, parent + 1));
}

TEST(CarrierValues, WideNamesAreConvertedInPlaceWithinTheField) {
    char field[256];
    const std::u16string name = u"日周期";
    std::memset(field, 0x7F, sizeof field);
    std::memcpy(field, name.c_str(), (name.size() + 1) * sizeof(char16_t));
    ConvertWideNameField(field, sizeof field);
    EXPECT_STREQ(field, "日周期");

    // A field full of characters without a terminator is cut whole characters short of its end.
    char small[8];
    const std::u16string four = u"一二三四";
    std::memcpy(small, four.data(), sizeof small);
    ConvertWideNameField(small, sizeof small);
    EXPECT_STREQ(small, "一二三");
}

TEST(CarrierValues, AClickedLinkIsReadOnlyWithAZeroWParam) {
    EXPECT_TRUE(IsClickedLink(0, 1));
    EXPECT_FALSE(IsClickedLink(0xC000, 0xC001));
}

} // namespace
