#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/formula/alarm_records.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

class LibraryAnswersTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    LRESULT Ask(WPARAM kind, LPARAM data) {
        return frame->SendMessage(messages::CompileDataMessage(), kind, data);
    }
    template <typename T> LPARAM Of(T* record) { return reinterpret_cast<LPARAM>(record); }
    CWinApp app{"测试"};
};

TEST_F(LibraryAnswersTest, TheLookupsAnswerWhatTheLibraryAsks) {
    CodeInfo known{0x1101, {'6', '0', '0', '0', '0', '0'}};
    CodeInfo unknown{0x1101, {'9', '9', '9', '9', '9', '9'}};
    const StockUserInfo* record = GetStockUserInfo(&known, FALSE);
    ASSERT_NE(record, nullptr);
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.kind, c.data), c.answer) << c.name;
}

TEST_F(LibraryAnswersTest, ABlockIsReadIntoArraysThatHoldIt) {
    BlockStocksRequest request;
    request.blockName = "没有的板块";
    EXPECT_EQ(Ask(compile_code::ReadBlock, Of(&request)), 1) << "an empty block fits any arrays";
    EXPECT_TRUE(request.instruments.empty());
}

// The alarm kinds without an alarm list: nothing is made, and the quotes request answers 1.
TEST_F(LibraryAnswersTest, TheAlarmKindsWithoutTheAlarmList) {
    EXPECT_EQ(Ask(compile_code::AlarmQuotes, -1), 1);
    EXPECT_EQ(Ask(compile_code::AlarmList, 1), 0);
    EXPECT_EQ(Ask(compile_code::StartUpAlarmCheck, 0), 0);
}

} // namespace
