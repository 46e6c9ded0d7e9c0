// A process applies an initialisation packet and exits; a fresh process has the same markets from
// the files alone.
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/minute_axis.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"
#include "common/store/store_child_process.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// One section per initial, listing its characters; these cover 浦发银行, which becomes PFYH.
const char kEndToEndPinyin[] =
    "[P]\r\nP=浦,平\r\n[F]\r\nF=发\r\n[Y]\r\nY=银\r\n[H]\r\nH=行\r\n[A]\r\nA=安\r\n";
// Only its address matters: ProcessInitPacket refuses a record without an owner.
int gEndToEndOwner = 1;

// Puts a name block that renames 000002 in front of the demo markets.
std::string EndToEndPacket() {
    const std::string overrides = "000002,万科改名;";
    return BuildInitPacket(DemoExchangeInitEntries(), &overrides);
}

bool EndToEndFileExists(const char* relative) {
    return std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(GetAppPath() + relative)));
}

class MarketInitEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        ResetDataFolders();
    }
    void TearDown() override {
        ClearPinyinTable();
        LoadNameOverrides("");
        // Trend files hang on the market descriptors, so they are closed before the descriptors
        // are freed.
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
    }
};

// The child: applies the packet and ends without freeing anything.
TEST_F(MarketInitEndToEndTest, DISABLED_ChildAppliesThePacketAndExits) {
    // The DISABLED_ prefix keeps googletest from running this case in a normal run; the test below
    // starts it by name and hands it the folder.
    const char* folder = StoreChildArgument();
    ASSERT_NE(nullptr, folder);
    SetAppPath(folder);
    LoadPinyinTable();
    const std::string packet = EndToEndPacket();
    ProcessInitPacket(NewInitRecord(7, 1, &gEndToEndOwner, packet.data(), packet.size()));
    // Ends at once without TearDown or destructors, so the files have to be written by the time
    // ProcessInitPacket returns. Exit code 3 reports a missing market.
    std::_Exit(FindBourseInfo(0x1200) ? 0 : 3);
}

TEST_F(MarketInitEndToEndTest, ReloadAloneFindsTheMarketsTheChildSaved) {
    // Written before the child starts, because the child loads it; this test does not call
    // LoadPinyinTable itself.
    platform::testing::WriteTestFile("Setting\\pyjc.dat", kEndToEndPinyin);
    ASSERT_EQ(0, RunStoreChildTest("MarketInitEndToEndTest.DISABLED_ChildAppliesThePacketAndExits",
                                   std::string(GetAppPath())));
    // The file names are the market words in decimal: 0x1100 is 4352 and 0x1200 is 4608.
    for (const char* file :
         {"InitDat\\4352.int", "InitDat\\4608.int", "FenshiDat\\4352.fen", "FenshiDat\\4608.fen"})
        EXPECT_TRUE(EndToEndFileExists(file)) << file;
    // Shows that nothing is registered here yet, so the markets found below come from the reload.
    ASSERT_TRUE(GetBourseRegistry().empty());

    ReloadMarketTables();
    for (const InitPacketEntry& entry : DemoExchangeInitEntries()) {
        CUOBourseInfo* market = FindBourseInfo(entry.market);
        ASSERT_NE(nullptr, market) << entry.market;
        EXPECT_EQ(entry.name, std::string(market->name));
        EXPECT_EQ(entry.market, market->market);
        EXPECT_EQ(entry.tradeDate, static_cast<LONG>(market->tradeDate));
        for (size_t k = 0; k < entry.kinds.size(); ++k)
            EXPECT_EQ(0, std::memcmp(&entry.kinds[k], &market->kinds[k], sizeof(MarketKindEntry))) << k;
        ASSERT_EQ(static_cast<int>(entry.stocks.size()), market->GetStockCount());
    }
    CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
    const int pufa = shanghai->FindCodePosition("600000", 0x1101, SearchByCode | SearchNoDefault);
    ASSERT_GE(pufa, 0);
    EXPECT_EQ(pufa, shanghai->FindCodePosition("浦发银行", 0x1101, SearchByName));
    EXPECT_EQ(pufa, shanghai->FindCodePosition("PFYH", 0x1101, SearchByAbbreviation));
    // Compares the zero bytes after the letters too: 4 letters and 8 zeros make 12.
    EXPECT_EQ(std::string("PFYH\0\0\0\0\0\0\0\0", 12), std::string(shanghai->GetStockAt(pufa)->abbreviation, 12));
    CUOBourseInfo* shenzhen = FindBourseInfo(0x1200);
    const int vanke = shenzhen->FindCodePosition("000002", 0x1201, SearchByCode | SearchNoDefault);
    ASSERT_GE(vanke, 0);
    // The child's override table ended with its process, so the new name has to come from the
    // saved files.
    EXPECT_EQ("万科改名", shenzhen->GetStockAt(vanke)->GetName());
    EXPECT_NE(nullptr, shenzhen->trendFile);

    CTime time;
    ASSERT_EQ(1, MinuteIndexToTime(time, 0x1201, 121, FALSE));
    EXPECT_EQ("2024-01-05 13:01", std::string(time.Format("%Y-%m-%d %H:%M")))
        << "minute axis of a reloaded kind";
    // Index 121 is 13:01 above, so 13:30, 29 minutes later, is 150.
    EXPECT_EQ(150, ClockTimeToMinuteIndex(0x1101, 1330));

    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = 16;
    body.wanted = 2;
    // Market word 0x1201 with its low byte first, then the six digits. The literal is split
    // because the hex escape would otherwise swallow the digits.
    std::memcpy(&body.code,
                "\x01\x12"
                "000001",
                8);
    const CString barPath = BuildLocalPath(&body.code, 16, 0, CString(), &body);
    std::string bars;
    // Three bars close at 10, 11 and 12; with two wanted, the last two are expected back, 11 and
    // 12.
    for (int i = 0; i < 3; ++i) {
        const StockDay bar{static_cast<DWORD>(20240102 + i), 10, 11, 9, 10 + i, 100, 10, 0, 0, 0};
        bars.append(reinterpret_cast<const char*>(&bar), sizeof(bar));
    }
    // WriteTestFile is given a path below the application folder, so that prefix is cut off.
    platform::testing::WriteTestFile(std::string(barPath).substr(GetAppPath().GetLength()), bars);
    BYTE request[44] = {};
    request[16] = 3;
    std::memcpy(request + 20, &body, sizeof(body));
    CDataExtraction::BarList* list = GetLocalDataManager()->ReadData(request, &body, 0, 0);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2, list->count);
    EXPECT_EQ(11, list->bars[0].close);
    EXPECT_EQ(12, list->bars[1].close);
}

} // namespace
