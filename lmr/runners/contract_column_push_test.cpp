// The user-defined contract column over a real session with the demo's quote server on loopback:
// the quotes the server pushes as its instruments trade reach the column through the page frame's
// receive and the sink the program installs, and the cells of the pushed codes move and flash.
#include "lmr/ui/user_item_data.h"
#include "lmr/ui/view_user_def_index.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/runners/demo_quotes_channel_test_support.h"
#include "lmr/services/service_slot.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/block_file.h"
#include "common/config/comm_data_manager.h"
#include "common/config/page_load_flag.h"
#include "common/stock/code_info_test_support.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

using stock_testing::Code;
using views_testing::RunLoopUntil;

constexpr char kFloatBlock[] = "悬浮看盘板块";
constexpr WORD kPushedQuotes = 0x0A01;

// Runs a page frame with the column on it against a demo quote server, so a pushed quote travels
// the whole way from the server to the painted cell. The block is filled first, then the column is
// made, and the channel is connected last, when there is a column to receive what arrives.
class ContractColumnPushTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(runners_testing::PlaceDemoStoreBesideRecv());
        CViewUserDefIndex::ResetAutoPopup();
        StockInfoArray stocks;
        // The order fixes the cells: kShanghai becomes item 0 and kEast item 1, and the test
        // relies on those indexes.
        for (const CodeInfo& code : {kShanghai, kEast}) {
            StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
            ASSERT_NE(nullptr, stock);
            stocks.Add(stock);
        }
        // Recreate starts the block afresh, so that the two instruments added next are its whole
        // content.
        GetPublicData()->UpdateBlock(kFloatBlock, Recreate, nullptr, "", FALSE);
        GetPublicData()->UpdateBlock(kFloatBlock, AddStocks, &stocks, "", FALSE);
        column = AddPage<CViewUserDefIndex>();
        column->MoveWindow(0, 0, 200, 400);
        SetPageLoadComplete(1);
        ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
        RunUntilIdle();
    }
    void TearDown() override {
        // The channels go before the frame they report to, so no quote can arrive for a window
        // that is being destroyed.
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
        // The block is shared data that outlives the fixture, so it is emptied again for later
        // tests.
        GetPublicData()->UpdateBlock(kFloatBlock, Recreate, nullptr, "", FALSE);
        DemoForgetStore();
    }
    // The instrument's day in the demo market.
    static DemoQuoteState DemoStateOf(const CodeInfo& code, int* instrument) {
        // The code field may be filled to its last byte with no terminator, so strnlen bounds the
        // length by the field's size.
        const DemoModel& model = SharedDemoModel();
        *instrument = model.Find(code.market, std::string(code.code, strnlen(code.code, sizeof code.code)));
        return DemoLiveState(model, DemoLiveWalk(model), *instrument);
    }
    // The quote list the server pushes unasked as the instrument trades at the price given.
    static std::string PushedQuote(const CodeInfo& code, LONG last) {
        int instrument = -1;
        DemoQuoteState state = DemoStateOf(code, &instrument);
        state.last = last;
        // The day's range is stretched to hold the new price: with a low of 2950, a push at 2880
        // lowers the low to 2880 and leaves the high alone.
        state.high = std::max(state.high, last);
        state.low = std::min(state.low, last);
        std::string push = DemoAnswerHead(kPushedQuotes, nullptr);
        // One entry follows the head, matching the 1 written here.
        AppendField<DWORD>(push, 1);
        return push + DemoQuoteEntry(SharedDemoModel(), instrument, state);
    }
    // Serves as the base from which the test works out both its prices and the change it expects.
    static LONG PreviousClose(const CodeInfo& code) {
        int instrument = -1;
        return DemoStateOf(code, &instrument).prevClose;
    }
    // Reads a pixel near the box's left edge, where the flash colour shows after a move and the
    // background colour otherwise.
    COLORREF PriceBoxPixel(int cell) const {
        const CRect box = column->GetCells()[static_cast<size_t>(cell)].priceBox;
        return platform::WindowPixel(column->m_hWnd, CPoint(box.left + 2, box.bottom + 1));
    }

    const CodeInfo kShanghai = Code(0x1100, "1A0001");
    const CodeInfo kEast = Code(0x1100, "1A0002");
    // As the program installs it.
    ServiceHandle sink = CUOChildFrame::QuotePushSink.Fill(&OnUserDefQuotePush);
    // As a member, the server lives until after TearDown, so it is still there when the channels
    // are removed.
    DemoQuoteServer quotes{SharedDemoModel()};
    CViewUserDefIndex* column = nullptr;
};

TEST_F(ContractColumnPushTest, PushedQuotesMoveTheCellsOfTheirCodesAndFlashTheirPrices) {
    ASSERT_EQ(2u, GetUserItems().size());
    ASSERT_GE(column->GetCells().size(), 2u);
    const LONG close = PreviousClose(kShanghai);
    // With a close of 0 both pushed prices would be 0, which an untouched cell already holds, and
    // the wait would end without any push.
    ASSERT_GT(close, 0);
    struct Case {
        LONG last;
        // Prices are whole numbers and both start from the close: a close of 3000 gives 3090 and
        // then 2880, so the changes are 90 and -120, the second not measured from the first push.
        const char* colour;
    } cases[] = {{close * 103 / 100, "上涨"}, {close * 96 / 100, "下跌"}};
    for (const Case& step : cases) {
        SCOPED_TRACE(step.last);
        quotes.Push(PushedQuote(kShanghai, step.last));
        // The push crosses a real connection, so the message loop has to run until the price lands
        // in the cell.
        ASSERT_TRUE(RunLoopUntil([&] { return GetUserItems()[0].latest == step.last; }))
            << "the pushed price reaches its cell; " << GetUserItems()[0].latest;
        EXPECT_EQ(step.last - close, GetUserItems()[0].change);
        // Lets the repaint happen before the pixel is read.
        RunUntilIdle();
        EXPECT_EQ(ChartColor(step.colour), PriceBoxPixel(0)) << "the moved price flashes";
    }
    // The second cell is the control: a push for one code must neither set nor flash another.
    EXPECT_EQ(0, GetUserItems()[1].latest) << "the code nothing was pushed for keeps its dashes";
    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(1));
}

} // namespace
