#include "lmr/frame/formula_calc_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/block_file.h"
#include "common/formula/alarm_records.h"
#include "common/formula/stock_area.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

class LibraryAnswersTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    template <typename T> LPARAM Of(T* record) { return reinterpret_cast<LPARAM>(record); }
};

TEST_F(LibraryAnswersTest, TheLookupsAnswerWhatTheLibraryAsks) {
    CodeInfo known{0x1101, {'6', '0', '0', '0', '0', '0'}};
    CodeInfo unknown{0x1101, {'9', '9', '9', '9', '9', '9'}};
    const StockUserInfo* record = GetStockUserInfo(&known, FALSE);
    ASSERT_NE(record, nullptr);
    short unknownMarket = 0x7777;
    const struct {
        const char* name;
        WPARAM kind;
        LPARAM data;
        LRESULT answer;
    } cases[] = {
        {"fixed 0", 3, 0, 0},
        {"fixed 1", compile_code::AlwaysOne, 0, 1},
        {"fixed 2", compile_code::AlwaysTwo, 0, 2},
        {"no effect", 20, 0, 0},
        {"a known code's record", compile_code::StockOfCode, Of(&known), Of(record)},
        {"an unknown code's default record", compile_code::StockOfCode, Of(&unknown),
         Of(GetDefaultStockUserInfo())},
        {"no code", compile_code::StockOfCode, 0, 0},
        {"an unknown code without default", compile_code::StockOfCodeOrNull, Of(&unknown), 0},
        {"the code's decimals", compile_code::CodeDecimals, Of(&known), 2},
        {"a missing block's size", compile_code::BlockSize, Of("没有的板块"), 0},
        {"a key without its message", compile_code::KeyTyped, 0, 0},
        {"a code text's record", compile_code::FindStock, Of("600000"), Of(record)},
        {"the current instrument without a page", compile_code::CurrentLink, 0, 0},
        {"an unknown market's kind entry", compile_code::MarketKindEntry, Of(&unknownMarket), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.kind, c.data), c.answer) << c.name;
}

TEST_F(LibraryAnswersTest, ASeriesRecordIsLentAsACopyThatTheLibraryHandsBackToBeFreed) {
    BYTE record[compile_code::kCopiedRecordSize];
    for (size_t i = 0; i < sizeof record; ++i)
        record[i] = static_cast<BYTE>(i + 1);
    const LRESULT copy = Ask(compile_code::CopyRecord, Of(record));
    ASSERT_NE(copy, 0);
    ASSERT_NE(copy, Of(record));
    EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(copy), record, sizeof record), 0);
    // The copy outlives the record it was made from, until the library gives it back.
    std::memset(record, 0, sizeof record);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(copy)[27], 28);
    EXPECT_EQ(Ask(compile_code::FreeRecord, copy), 0);
    EXPECT_EQ(Ask(compile_code::CopyRecord, 0), 0) << "no record, no copy";
    EXPECT_EQ(Ask(compile_code::FreeRecord, 0), 0);
}

TEST_F(LibraryAnswersTest, ABlockIsReadIntoArraysThatHoldIt) {
    BlockStocksRequest request;
    request.blockName = "没有的板块";
    EXPECT_EQ(Ask(compile_code::ReadBlock, Of(&request)), 1) << "an empty block fits any arrays";
    EXPECT_TRUE(request.instruments.empty());
}

// The block reader of the news ticker (80) takes the whole block, however it sized its arrays; a
// calculation's ranges (81) become the calculator's code list.
TEST_F(LibraryAnswersTest, AWholeBlockAndARequestsCodeListAreRead) {
    ASSERT_TRUE(WriteBlockFile(
        "我的板块", {{0x1101, {'6', '0', '0', '0', '0', '0'}}, {0x1101, {'6', '0', '0', '0', '0', '4'}}}));
    BlockStocksRequest request;
    request.blockName = "我的板块";
    request.instruments.assign(1, nullptr);
    EXPECT_EQ(Ask(compile_code::ReadBlockInto, Of(&request)), 2);
    ASSERT_EQ(request.instruments.size(), 2u);
    EXPECT_EQ(std::string(request.codes[1]), "600004");
    EXPECT_EQ(request.instruments[0], FindStockByCode("600000", 0x1101, SearchByCode, FALSE));

    frame_testing::RecordingCalculator calculator;
    StockPickRequest pick;
    CArray<StockArea*, StockArea*> ranges;
    EXPECT_EQ(Ask(compile_code::AreaCodeListOf, Of(&pick)), 0) << "no calculator";
    const ServiceHandle formulaCalculator = FormulaCalculator.Fill(calculator);
    EXPECT_EQ(Ask(compile_code::AreaCodeListOf, Of(&pick)), 0) << "a request without ranges";
    pick.range = &ranges;
    EXPECT_EQ(Ask(compile_code::AreaCodeListOf, Of(&pick)), Of(&calculator.areaList));
    ASSERT_EQ(calculator.areaRequests.size(), 1u);
    EXPECT_EQ(calculator.areaRequests[0], &ranges);
}

// What the library's window heard: the kind and the instruments or names of the list.
std::vector<std::pair<WPARAM, INT_PTR>> g_heard;
LRESULT CALLBACK ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    const INT_PTR size =
        wParam == 0 ? reinterpret_cast<const CArray<StockUserInfo*, StockUserInfo*>*>(lParam)->GetSize()
                    : reinterpret_cast<const CStringArray*>(lParam)->GetSize();
    g_heard.emplace_back(wParam, size);
    return 0;
}

TEST_F(LibraryAnswersTest, TheSelectedInstrumentsAndTheUserBlocksReachTheLibrarysWindow) {
    g_heard.clear();
    platform::testing::RegisterLoggingClass("LibraryList", 0, ListeningProc);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "LibraryList", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(Ask(compile_code::PageStocks, Of(&window)), 0) << "nothing selected";
    {
        frame_testing::SelectedInstrument selected;
        EXPECT_EQ(Ask(compile_code::PageStocks, -1), 1) << "the count only";
        EXPECT_TRUE(g_heard.empty());
        EXPECT_EQ(Ask(compile_code::PageStocks, Of(&window)), 1);
    }
    Ask(compile_code::UserBlockNames, 0);
    EXPECT_EQ(g_heard.size(), 1u) << "no block-list window yet";
    Ask(compile_code::RegisterBlockListWindow, Of(&window));
    CStringArray names;
    GetPublicData()->EnumBlocks(UserBlocks, &names, nullptr, CString());
    Ask(compile_code::UserBlockNames, 0);
    const std::vector<std::pair<WPARAM, INT_PTR>> expected = {{0, 1}, {2, names.GetSize()}};
    EXPECT_EQ(g_heard, expected);
    window.DestroyWindow();
}

TEST_F(LibraryAnswersTest, ACodeIsABlocksMemberOnlyInTheModeThatAsksByName) {
    struct Query {
        LPCSTR code;
        LPCSTR block;
        int mode;
    };
    const CString market = GetPublicData()->GetMarketName(0x1101);
    const struct {
        Query query;
        LRESULT answer;
    } cases[] = {
        {{"600000", market, 1}, 1}, {{"600000", market, 0}, 0}, {{"600000", "没有的板块", 1}, 0},
        {{"999999", market, 1}, 0}, {{nullptr, market, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(compile_code::BlockMember, Of(&c.query)), c.answer)
            << (c.query.code ? c.query.code : "-");
}

// The alarm kinds without an alarm list: nothing is made, and the quotes request answers 1.
TEST_F(LibraryAnswersTest, TheAlarmKindsWithoutTheAlarmList) {
    EXPECT_EQ(Ask(compile_code::AlarmQuotes, -1), 1);
    EXPECT_EQ(Ask(compile_code::AlarmList, 1), 0);
    EXPECT_EQ(Ask(compile_code::StartUpAlarmCheck, 0), 0);
}

} // namespace
