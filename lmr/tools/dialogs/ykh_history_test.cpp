/*
 * Pins down the byte layout of the history file and checks that reading undoes writing, in memory
 * and on disk. Most tests start from the bytes of SampleHistory; the refusal test damages them at
 * known offsets. Histories are compared through their written bytes, which covers every stored
 * field at once.
 */
#include "lmr/tools/dialogs/ykh_history.h"

#include "common/stock/stock_test_util.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

YkhHistory SampleHistory() {
    YkhHistory history;
    history.totalCapital = 500;
    history.remainingCapital = 406.5;
    history.taxRate = 10;
    tagYkInfo position;
    position.code = MakeCode(0x1101, "600000");
    position.codeText = "600000";
    position.name = "浦发银行";
    position.buys = {{10.0f, 10}, {12.0f, 10}};
    position.sells = {{13.0f, 10}};
    // Averages and quantities are set by hand, since the format stores them as they are and does
    // not recompute them.
    position.buyAverage = 11;
    position.buyQuantity = 20;
    position.sellAverage = 13;
    position.sellQuantity = 10;
    position.profit = 17.6f;
    position.date = "2026/3/2";
    history.positions = {position};
    // A second one with a name past 254 bytes takes the longer length form.
    position.code = MakeCode(0x1201, "000001");
    position.codeText = "000001";
    // The same variable is changed in place for the second position, so it keeps the averages,
    // quantities, profit and date of the first.
    position.name = CString('n', 300);
    position.buys = {{5.0f, 100}};
    position.sells.clear();
    history.positions.push_back(position);
    return history;
}

TEST(YkhHistoryTest, TheFileLaysOutItsFieldsInOrder) {
    const std::string bytes = WriteYkhHistory(SampleHistory());
    double total = 0;
    float rate = 0;
    int count = 0;
    // The two capitals take bytes 0 to 15, the rate 16 to 19 and the count 20 to 23, so the first
    // position begins at 24.
    std::memcpy(&total, bytes.data(), 8);
    std::memcpy(&rate, bytes.data() + 16, 4);
    std::memcpy(&count, bytes.data() + 20, 4);
    EXPECT_EQ(500, total);
    EXPECT_EQ(10, rate);
    EXPECT_EQ(2, count);
    // The six code characters, the market word, then the code text with its length byte.
    EXPECT_EQ("600000", bytes.substr(24, 6));
    // The market is stored low byte first.
    EXPECT_EQ(0x1101, static_cast<BYTE>(bytes[30]) | static_cast<BYTE>(bytes[31]) << 8);
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, the
    // digits of the code would become part of it.
    EXPECT_EQ(std::string("\x06"
                          "600000"),
              bytes.substr(32, 7));
    // 300 is 0x012C: the marker byte FF is followed by the length as a word, low byte first.
    EXPECT_NE(std::string::npos, bytes.find(std::string("\xFF\x2C\x01") + std::string(300, 'n')));
}

TEST(YkhHistoryTest, AHistoryReadBackWritesTheSameBytes) {
    const std::string bytes = WriteYkhHistory(SampleHistory());
    YkhHistory read;
    ASSERT_TRUE(ReadYkhHistory(bytes, &read));
    ASSERT_EQ(2u, read.positions.size());
    EXPECT_EQ("浦发银行", std::string(read.positions[0].name.GetString()));
    EXPECT_EQ(2u, read.positions[0].buys.size());
    EXPECT_EQ(MakeCode(0x1201, "000001"), read.positions[1].code);
    EXPECT_EQ(bytes, WriteYkhHistory(read));
}

TEST(YkhHistoryTest, ShortOrOverlongFilesAreRefusedWhole) {
    const std::string bytes = WriteYkhHistory(SampleHistory());
    std::string overlong = bytes;
    // Written over the position count at offset 20, it announces 268,435,456 positions where two
    // follow, so reading must stop at the end of the bytes.
    const int huge = 0x10000000;
    std::memcpy(overlong.data() + 20, &huge, 4);
    std::string negative = bytes;
    const int minus = -1;
    std::memcpy(negative.data() + 20, &minus, 4);
    // The first cut falls inside the second capital; the other loses only the last byte, which
    // belongs to the final list's count.
    for (const std::string& bad :
         {bytes.substr(0, 10), bytes.substr(0, bytes.size() - 1), overlong, negative}) {
        YkhHistory read;
        read.taxRate = 3;
        EXPECT_FALSE(ReadYkhHistory(bad, &read)) << bad.size();
        EXPECT_TRUE(read.positions.empty());
    }
}

TEST(YkhHistoryTest, AFileSavedIsLoadedBack) {
    const CString path = platform::testing::InProgramFolder("calc.ykh").c_str();
    ASSERT_TRUE(SaveYkhFile(path, SampleHistory()));
    YkhHistory read;
    ASSERT_TRUE(LoadYkhFile(path, &read));
    EXPECT_EQ(WriteYkhHistory(SampleHistory()), WriteYkhHistory(read));
    EXPECT_FALSE(LoadYkhFile(platform::testing::InProgramFolder("none.ykh").c_str(), &read));
    // The folder does not exist, so the save has to report failure.
    EXPECT_FALSE(
        SaveYkhFile(platform::testing::InProgramFolder("no folder/calc.ykh").c_str(), SampleHistory()));
}

} // namespace
