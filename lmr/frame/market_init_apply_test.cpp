// A received market-initialisation packet that brings a new market kind: the keyboard wizard's
// search order learns it.
#include "lmr/frame/market_init_apply.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/keyboard_order.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/mdi_frame_wnd.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

// Just its address matters here: it is passed to NewInitRecord.
int gOwner = 1;

class MarketInitApplyTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The current style is set to the same name that OrderHolds uses as its section.
        WriteIniString("页面风格", "当前风格", "经典", GetWindowStyleFile());
        ASSERT_EQ(GetApiCompile().Load(), 1);
    }
    void TearDown() override {
        GetApiCompile().CloseCompile(0);
        // Messages still queued are run before the tables below are freed, so that they find their
        // data in place.
        RunUntilIdle();
        ClearPinyinTable();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        PageFrameTest::TearDown();
    }
    // Compares the key names of the style's section without regard to case; the values are not
    // looked at.
    static bool OrderHolds(const char* key) {
        CStringArray keys;
        ReadIniKeyNames("经典", keys, KeyboardOrderFile());
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (keys[i].CompareNoCase(key) == 0)
                return true;
        return false;
    }
};

TEST_F(MarketInitApplyTest, ANewMarketKindIsAppendedToTheKeyboardOrder) {
    std::vector<DemoKind> shenzhen = DemoShenzhenKinds();
    // The market 0x1208 is not in the keyboard order by itself; its four hex digits, "1208", are
    // the key looked for below.
    shenzhen.push_back({0x1208, "深证新类", {{"300001", "新类一号", "XLYH"}}, {{570, 690}, {780, 900}}});
    std::vector<InitPacketEntry> entries = {DemoInitEntry(0x1200, "", shenzhen)};
    const std::string packet = BuildInitPacket(entries, nullptr, 1);
    // The call runs on the test's own thread, so the order is reloaded before it returns and can
    // be checked without running messages.
    ASSERT_EQ(ApplyMarketInitPacket(NewInitRecord(7, 1, &gOwner, packet.data(), packet.size()), nullptr), 0);
    EXPECT_TRUE(OrderHolds("1208")) << "the keyboard order learnt the new kind";
}

TEST_F(MarketInitApplyTest, ARefusedPacketLeavesTheOrderAlone) {
    const std::string packet(20, '\0');
    // The result is 0 for a refused packet as well, so it proves little; the checks on the key and
    // the file show that the reload was not reached.
    ASSERT_EQ(ApplyMarketInitPacket(NewInitRecord(7, 1, &gOwner, packet.data(), packet.size()), nullptr), 0);
    EXPECT_FALSE(OrderHolds("1208"));
    EXPECT_EQ(::GetFileAttributes(KeyboardOrderFile()), INVALID_FILE_ATTRIBUTES) << "nothing was reloaded";
}

} // namespace
