// The futures calculator's settings file read, written back and read again.
#include "lmr/tools/trading/futures_calc_settings.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FuturesCalcSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        file = GetAppPath() + "FuturesCalc.ini";
    }
    void Write(const std::string& text) {
        std::ofstream(platform::testing::InProgramFolder("FuturesCalc.ini"), std::ios::binary) << text;
    }
    CString file;
};

TEST_F(FuturesCalcSettingsTest, OnlyValuesOfSixPiecesOrMoreMakeAVariety) {
    Write("[futures]\r\n铜=5;1;10;0;0.5;1\r\n铝=5;1;5;0;1\r\n锌=12.5;3;5;1;2;0;extra\r\n空=\r\n镍=x;;;;;\r\n"
          "[system]\r\nLoss=2.5\r\nminprofit=1\r\nType=1\r\nMarket=2\r\nT0=7\r\n");
    FuturesCalcSettings settings(file);
    ASSERT_EQ(settings.GetCount(), 3);
    EXPECT_EQ(std::string(settings.GetItem(0)->name), "铜");
    EXPECT_FLOAT_EQ(settings.GetItem(0)->t0Fee, 0.5f);
    EXPECT_EQ(settings.GetItem(0)->t0FeePerHand, 1);
    const CFSItem* zinc = settings.FindItem("锌");
    ASSERT_NE(zinc, nullptr);
    EXPECT_FLOAT_EQ(zinc->marginRate, 12.5f);
    EXPECT_FLOAT_EQ(zinc->fee, 3);
    EXPECT_FLOAT_EQ(zinc->unitsPerHand, 5);
    EXPECT_EQ(zinc->feePerHand, 1);
    EXPECT_FLOAT_EQ(settings.FindItem("镍")->marginRate, 0) << "no number reads as 0";
    EXPECT_FALSE(settings.HasName("铝"));
    EXPECT_EQ(settings.GetItem(3), nullptr);
    EXPECT_FLOAT_EQ(settings.maxLoss, 2.5f);
    EXPECT_FLOAT_EQ(settings.minProfit, 1);
    EXPECT_EQ(settings.type, 1);
    EXPECT_EQ(settings.market, 2);
    EXPECT_EQ(settings.t0, 7);
}

TEST_F(FuturesCalcSettingsTest, SavingRewritesTheVarietiesSoADeletedOneStaysDeleted) {
    Write("[futures]\r\n铜=5;1;10;0;0.5;1\r\n铝=5;1;5;0;1;0\r\n");
    {
        FuturesCalcSettings settings(file);
        settings.RemoveItem(0);
        settings.RemoveItem(5);
        auto item = std::make_unique<CFSItem>();
        item->name = "金";
        item->marginRate = 8;
        item->unitsPerHand = 1000;
        EXPECT_EQ(settings.AddItem(std::move(item)), 1);
        EXPECT_EQ(settings.AddItem(nullptr), -1);
        settings.maxLoss = 3;
    }
    EXPECT_EQ(std::string(ReadIniText("futures", "铝", "", file)), "5.000;1.000;5.000000;0;1.000;0");
    EXPECT_EQ(std::string(ReadIniText("futures", "金", "", file)), "8.000;0.000;1000.000000;0;0.000;0");
    EXPECT_EQ(std::string(ReadIniText("futures", "铜", "-", file)), "-");
    EXPECT_EQ(std::string(ReadIniText("system", "Loss", "", file)), "3.000");
    EXPECT_EQ(std::string(ReadIniText("system", "Type", "", file)), "0");
    FuturesCalcSettings again(file);
    EXPECT_EQ(again.GetCount(), 2);
}

TEST_F(FuturesCalcSettingsTest, AMissingFileGivesNoVarietiesAndIsMadeByTheSave) {
    {
        FuturesCalcSettings settings(file);
        EXPECT_EQ(settings.GetCount(), 0);
        EXPECT_EQ(settings.type, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(platform::testing::InProgramFolder("FuturesCalc.ini")));
}

TEST(TrimmedNumberTest, TrailingZerosAndAPointAreDropped) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {{3.5, 3, "3.5"}, {10, 2, "10"}, {0, 3, "0"}, {0.125, 3, "0.125"}, {100, 0, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(TrimmedNumber(c.value, c.decimals)), c.shown) << c.value;
}

} // namespace
