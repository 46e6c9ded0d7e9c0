#include "lmr/account/wep_dlg_srv_condition.h"

#include "lmr/account/condition_stock_records.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/index_quote_entry.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_account_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

// A stock's entry of a quote answer: its head and the body's prices.
std::string QuoteEntry(const CodeInfo& code, LONG open, LONG latest) {
    std::string entry(sizeof(RealTimeEntryHead) + GetRealTimeRecordSize(&code, 0), '\0');
    std::memcpy(entry.data(), &code, sizeof code);
    const QuotePriceHead prices{open, latest, open, latest};
    std::memcpy(entry.data() + sizeof(RealTimeEntryHead), &prices, sizeof prices);
    return entry;
}

class ServerConditionTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        RegisterDemoMarkets();
        platform::testing::WriteTestFile("Setting\\condition.ini", DemoConditionFile());
    }
    void TearDown() override {
        if (window != nullptr)
            window->DestroyWindow();
        RunUntilIdle();
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    void Open() {
        window = OpenServerConditions(frame);
        ASSERT_NE(nullptr, window);
        RunUntilIdle();
    }
    std::vector<std::string> TabNames() {
        std::vector<std::string> names;
        for (int i = 0; i < window->Tabs().GetItemCount(); ++i) {
            char text[64] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text - 1;
            window->Tabs().GetItem(i, &item);
            names.push_back(text);
        }
        return names;
    }
    std::vector<std::string> Column(CListCtrl& list, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(static_cast<LPCSTR>(list.GetItemText(i, column)));
        return texts;
    }
    // The condition requests the frame sent, oldest first.
    std::vector<std::vector<BYTE>> ConditionRequests() {
        std::vector<std::vector<BYTE>> requests;
        for (const auto& packet : frame->containers)
            if (packet.size() == kConditionStockRequestSize && ReadField<WORD>(packet.data(), 0) == 0x0408)
                requests.push_back(packet);
        return requests;
    }
    void Deliver(const std::string& packet) {
        DeliverWholePacket(*window, packet);
    }
    void SelectCondition(int item) {
        window->Conditions().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        RunUntilIdle();
    }

    platform::testing::FakeClock clock;
    WepDlgSrvCondition* window = nullptr;
};

TEST_F(ServerConditionTest, ATabPerCategoryAndTheFirstConditionAsksForItsStocks) {
    Open();
    EXPECT_EQ((std::vector<std::string>{"技术形态", "基本面"}), TabNames());
    EXPECT_EQ((std::vector<std::string>{"均线多头", "放量突破"}), Column(window->Conditions(), 0));
    const auto requests = ConditionRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(64, ReadField<WORD>(requests[0].data(), 16));
    EXPECT_EQ(window->RequesterKey(), ReadField<DWORD>(requests[0].data(), 4));
    EXPECT_EQ("均线多头", std::string(reinterpret_cast<const char*>(requests[0].data()) + 24));
    EXPECT_EQ(CString("5日、10日、20日均线向上多头排列"), window->DescriptionText());
    EXPECT_EQ(window, OpenServerConditions(frame)) << "one window per frame";
}

TEST_F(ServerConditionTest, TheAnsweredStocksAreListedWithTheirQuotes) {
    Open();
    const auto request = ConditionRequests().at(0);
    Deliver(DemoConditionStockAnswer(request.data(), request.size()));
    EXPECT_EQ((std::vector<std::string>{"600000", "000001"}), Column(window->Stocks(), 0))
        << "600003 is in no stock table here";
    EXPECT_EQ((std::vector<std::string>{"浦发银行", "平安银行"}), Column(window->Stocks(), 1));
    // The quote request waits for the batch's short coalescing delay.
    clock.Advance(1000);
    RunUntilIdle();
    EXPECT_TRUE(std::count(frame->trace.begin(), frame->trace.end(), "batch0x801") == 1)
        << "the quotes are asked for";

    const CodeInfo pufaCode = MakeCode(0x1101, "600000");
    const CodeInfo pinganCode = MakeCode(0x1201, "000001");
    StockUserInfo* pufa = GetStockByCodeInfo(&pufaCode, FALSE);
    StockUserInfo* pingan = GetStockByCodeInfo(&pinganCode, FALSE);
    ASSERT_TRUE(pufa != nullptr && pingan != nullptr);
    pufa->prevClose = 10000;
    pingan->prevClose = 12000;
    std::string answer(20, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0201);
    answer[2] = static_cast<char>(CurrentAskSerial());
    WriteField<DWORD>(answer.data(), 4, window->RequesterKey());
    WriteField<SHORT>(answer.data(), 16, 2);
    answer += QuoteEntry(pinganCode, 12100, 0) + QuoteEntry(pufaCode, 9800, 10500);
    Deliver(answer);
    // Prices carry their sign against the previous close.
    EXPECT_EQ((std::vector<std::string>{"+10.50", "-9.80", "+5.00%"}),
              (std::vector<std::string>{Column(window->Stocks(), 2)[0], Column(window->Stocks(), 3)[0],
                                        Column(window->Stocks(), 4)[0]}));
    EXPECT_EQ("+12.10", Column(window->Stocks(), 3)[1]);
    EXPECT_EQ(Column(window->Stocks(), 2)[1], Column(window->Stocks(), 4)[1])
        << "a stock without a trade shows the zero text for its price and its change";
}

// A condition answer to the request listing the codes.
std::string ConditionAnswer(const std::vector<BYTE>& request, std::initializer_list<CodeInfo> codes) {
    std::string answer(reinterpret_cast<const char*>(request.data()), 16);
    answer.append(reinterpret_cast<const char*>(request.data()) + 24, 32);
    std::string block(8, '\0');
    WriteField<LONG>(block.data(), 0, static_cast<LONG>(4 + 8 * codes.size()));
    answer += block;
    for (const CodeInfo& code : codes)
        answer.append(reinterpret_cast<const char*>(&code), sizeof code);
    return answer;
}

// A short push of the codes' latest prices, announcing announced entries.
std::string PushedQuotes(SHORT announced, std::initializer_list<std::pair<CodeInfo, LONG>> prices) {
    std::string push(20, '\0');
    WriteField<WORD>(push.data(), 0, 0x0A02);
    WriteField<SHORT>(push.data(), 16, announced);
    for (const auto& [code, latest] : prices) {
        IndexQuoteEntry entry{};
        entry.code = code;
        entry.quote.latest = latest;
        push.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return push;
}

TEST_F(ServerConditionTest, PushesMoveTheListedPricesAndKeepTheOpen) {
    Open();
    const auto request = ConditionRequests().at(0);
    Deliver(ConditionAnswer(request, {MakeCode(0x1101, "600000"), MakeCode(0x1201, "000001")}));
    ASSERT_EQ(2, window->Stocks().GetItemCount());
    clock.Advance(1000);
    RunUntilIdle();
    for (const char* code : {"600000", "000001"}) {
        const CodeInfo info = MakeCode(code[0] == '6' ? 0x1101 : 0x1201, code);
        GetStockByCodeInfo(&info, FALSE)->prevClose = 10000;
    }
    std::string answer(20, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0201);
    answer[2] = static_cast<char>(CurrentAskSerial());
    WriteField<DWORD>(answer.data(), 4, window->RequesterKey());
    WriteField<SHORT>(answer.data(), 16, 1);
    answer += QuoteEntry(MakeCode(0x1101, "600000"), 9900, 10100);
    Deliver(answer);
    ASSERT_EQ("+10.10", Column(window->Stocks(), 2)[0]);

    const struct {
        const char* what;
        std::string push;
        std::vector<std::string> latest;
        std::vector<std::string> change;
    } cases[] = {
        {"a push of another window's stock and of a listed one",
         PushedQuotes(2, {{MakeCode(0x1101, "600036"), 1}, {MakeCode(0x1101, "600000"), 10200}}),
         {"+10.20", ""},
         {"+2.00%", ""}},
        {"an entry the packet does not hold whole is not read",
         PushedQuotes(2, {{MakeCode(0x1201, "000001"), 9500}}) +
             PushedQuotes(1, {{MakeCode(0x1101, "600000"), 9000}}).substr(20, 20),
         {"+10.20", "-9.50"},
         {"+2.00%", "-5.00%"}},
        {"a count of no entries reads none",
         PushedQuotes(-1, {{MakeCode(0x1101, "600000"), 1}}),
         {"+10.20", "-9.50"},
         {"+2.00%", "-5.00%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.push);
        EXPECT_EQ(c.latest, Column(window->Stocks(), 2));
        EXPECT_EQ(c.change, Column(window->Stocks(), 4));
        EXPECT_EQ("-9.90", Column(window->Stocks(), 3)[0]) << "the push carries no open price";
    }
}

TEST_F(ServerConditionTest, AnAnswerToAnOlderRequestIsIgnored) {
    Open();
    const auto first = ConditionRequests().at(0);
    SelectCondition(1);
    ASSERT_EQ(2u, ConditionRequests().size());
    const auto second = ConditionRequests().at(1);
    Deliver(ConditionAnswer(first, {MakeCode(0x1101, "600000")}));
    EXPECT_EQ(0, window->Stocks().GetItemCount());
    Deliver(ConditionAnswer(second, {MakeCode(0x1101, "600036")}));
    EXPECT_EQ((std::vector<std::string>{"600036"}), Column(window->Stocks(), 0));
}

TEST_F(ServerConditionTest, AConditionWithoutADescriptionAsksNothing) {
    platform::testing::WriteTestFile("Setting\\condition.ini", "[说明]\r\nx=y\r\n[自选]\r\n空条件=\r\n");
    Open();
    EXPECT_EQ((std::vector<std::string>{"自选"}), TabNames());
    EXPECT_TRUE(ConditionRequests().empty());
    EXPECT_EQ(CString("自选-空条件"), window->DescriptionText());
    CString shown;
    window->GetDlgItemText(WepDlgSrvCondition::kDescription, shown);
    EXPECT_EQ(CString("自选-空条件"), shown);
}

TEST_F(ServerConditionTest, TheDescriptionButtonSwapsTheListAndTheText) {
    Open();
    CWnd* text = window->GetDlgItem(WepDlgSrvCondition::kDescription);
    for (const bool described : {true, false}) {
        window->SendMessage(WM_COMMAND, WepDlgSrvCondition::kDescriptionButton, 0);
        EXPECT_EQ(described, text->IsWindowVisible() != FALSE);
        EXPECT_EQ(!described, window->Stocks().IsWindowVisible() != FALSE);
    }
}

TEST_F(ServerConditionTest, ClosingClearsTheFramesSlot) {
    Open();
    window->SendMessage(WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    window = nullptr;
    WepDlgSrvCondition* again = OpenServerConditions(frame);
    ASSERT_NE(nullptr, again);
    window = again;
}

TEST(ConditionStockRecordsTest, TheNameIsCutToItsFieldWithoutATerminator) {
    const std::string name(40, 'N');
    const auto request = BuildConditionStockRequest(name.c_str(), 7, 0x1234);
    EXPECT_EQ(0x0408, ReadField<WORD>(request.data(), 0));
    EXPECT_EQ(7, request[2]);
    EXPECT_EQ(0x1234u, ReadField<DWORD>(request.data(), 4));
    EXPECT_EQ(std::string(32, 'N'), std::string(reinterpret_cast<const char*>(request.data()) + 24, 32));
    EXPECT_EQ(std::string(8, '\0'), std::string(reinterpret_cast<const char*>(request.data()) + 56, 8));
}

TEST(ConditionStockRecordsTest, OnlyWholeCodesInsideCountAndPacketAreRead) {
    std::string answer(52, '\0');
    std::string codes;
    for (const char* code : {"600000", "600004", "600036"}) {
        const CodeInfo info = MakeCode(0x1101, code);
        codes.append(reinterpret_cast<const char*>(&info), sizeof info);
    }
    const struct {
        LONG count;
        size_t cut; // bytes of codes sent
        size_t read;
    } cases[] = {
        {4 + 24, 24, 3}, {4 + 16, 24, 2}, {4 + 20, 24, 2}, {3, 24, 0},
        {-8, 24, 0},     {4 + 24, 20, 2}, {1000, 24, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::string packet = answer + std::string(4, '\0') + codes.substr(0, c.cut);
        WriteField<LONG>(packet.data(), 48, c.count);
        EXPECT_EQ(
            c.read,
            ReadConditionStockCodes(reinterpret_cast<const BYTE*>(packet.data()), packet.size()).size());
    }
    EXPECT_TRUE(ReadConditionStockCodes(reinterpret_cast<const BYTE*>(answer.data()), 51).empty());
}

} // namespace
