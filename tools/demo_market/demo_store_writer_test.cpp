#include "tools/demo_market/demo_store_writer.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "common/store/bar_file.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path relative to it.
std::map<std::string, std::string> DemoTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(item.path(), root).string();
        if (!item.is_regular_file())
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[relative] = text.str();
    }
    return files;
}

class DemoStoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(platform::testing::InProgramFolder("Setting"));
        fs::copy_file(LMR_RUNTIME_DIR "/Setting/pyjc.dat",
                      platform::testing::InProgramFolder("Setting/pyjc.dat"));
        ResetUserPathCaches();
        ResetDataFolders();
    }
    void TearDown() override {
        Forget();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    static void Forget() {
        ClearPinyinTable();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
    }
};

TEST_F(DemoStoreWriterTest, StoreReadsBackMarketsCodesNamesAbbreviationsAndBars) {
    const DemoModel model(7, 20261216);
    ASSERT_TRUE(WriteDemoStore(model));
    Forget();
    ReloadMarketTables();

    CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
    CUOBourseInfo* shenzhen = FindBourseInfo(0x1200);
    ASSERT_NE(nullptr, shanghai);
    ASSERT_NE(nullptr, shenzhen);
    EXPECT_EQ(20261216, static_cast<LONG>(shanghai->tradeDate));
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const DemoInstrument& instrument = model.Instruments()[i];
        CUOBourseInfo* market = (instrument.market & 0xFF00) == 0x1100 ? shanghai : shenzhen;
        const CodeInfo code = MakeInitCode(instrument.market, instrument.code);
        const std::string padded(code.code, sizeof code.code);
        const int position =
            market->FindCodePosition(padded.c_str(), instrument.market, SearchByCode | SearchNoDefault);
        ASSERT_GE(position, 0) << instrument.code;
        EXPECT_EQ(instrument.name, std::string(market->GetStockAt(position)->GetName())) << instrument.code;
        // The store lists every reading of a name: the first is the plain one.
        const StockUserInfo* stored = market->GetStockAt(position);
        EXPECT_EQ(
            instrument.abbreviation,
            std::string(stored->abbreviation, strnlen(stored->abbreviation, sizeof stored->abbreviation))
                .substr(0, instrument.abbreviation.size()))
            << instrument.code;

        BarRequestBody body{};
        body.periodCount = 1;
        body.periodUnit = kPeriodDay;
        body.code = MakeInitCode(instrument.market, instrument.code);
        std::vector<StockDay> bars;
        ASSERT_TRUE(ReadBarFile(BuildLocalPath(&body.code, kPeriodDay, kPathRead, CString(), &body), bars))
            << instrument.code;
        const std::vector<StockDay>& made = model.DayBars(static_cast<int>(i));
        ASSERT_EQ(made.size(), bars.size()) << instrument.code;
        EXPECT_EQ(0, std::memcmp(made.data(), bars.data(), bars.size() * sizeof(StockDay)))
            << instrument.code;
    }
}

TEST_F(DemoStoreWriterTest, SameSeedAndDateWriteByteIdenticalTrees) {
    const fs::path root = platform::testing::InProgramFolder("");
    ASSERT_TRUE(WriteDemoStore(DemoModel(7, 20261216)));
    Forget();
    const std::map<std::string, std::string> one = DemoTree(root);
    // A second run into an emptied store.
    for (const auto& item : fs::directory_iterator(root))
        if (item.path().filename() != "Setting")
            fs::remove_all(item.path());
    ResetUserPathCaches();
    ResetDataFolders();
    ASSERT_TRUE(WriteDemoStore(DemoModel(7, 20261216)));
    Forget();
    const std::map<std::string, std::string> two = DemoTree(root);

    EXPECT_GT(one.size(), 400u);
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [path, bytes] : one) {
        const auto other = two.find(path);
        ASSERT_NE(other, two.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path;
    }
}

} // namespace
