/*
 * Drives the calculator through its own controls, with typed prices, clicked buttons, a
 * handed-over code and quote packets, then checks table cells, fields and saved files. The answers
 * for message boxes and dialogs are registered before DoModal, because DoModal blocks and the
 * steps run inside it as a lambda given the open window. The small helpers turn window messages
 * into trades and cell texts, so each expected figure can be worked out by hand from the trades
 * above it. One request test needs neither window nor markets.
 */
#include "lmr/tools/dialogs/gbq_yk_calc_dlg.h"

#include "lmr/tools/dialogs/dialogs_test_support.h"

#include "lmr/tools/data/tax_dlg.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::DialogItemText;

using Calc = CGbqYKCalcDlg;

// The column travels in iSubItem and the row in the message's wParam. The buffer starts zeroed, so
// a cell that writes nothing reads as an empty string, and text is cut to fit 64 bytes with its
// terminator.
std::string CellText(HWND dialog, int row, int column) {
    char text[64] = {};
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(::GetDlgItem(dialog, Calc::kTradeTable), LVM_GETITEMTEXT, static_cast<WPARAM>(row),
                  reinterpret_cast<LPARAM>(&item));
    return text;
}

int RowCount(HWND dialog) {
    return static_cast<int>(::SendMessage(::GetDlgItem(dialog, Calc::kTradeTable), LVM_GETITEMCOUNT, 0, 0));
}

// The queue is drained after the click, so what the button posted is done before the caller checks
// a result.
void Press(HWND dialog, UINT id) {
    platform::testing::Click(::GetDlgItem(dialog, static_cast<int>(id)), {3, 3});
    platform::testing::RunUntilIdle();
}

// One trade typed in as a user does: price, quantity, side, then the button.
void Trade(HWND dialog, const char* price, const char* quantity, bool sell, UINT button) {
    ::SetDlgItemText(dialog, Calc::kPriceEdit, price);
    ::SetDlgItemText(dialog, Calc::kQuantityEdit, quantity);
    // The side is set before the action button because it applies to taking back as well: with
    // kReduceButton, sell chooses whether a sale or a purchase is withdrawn.
    Press(dialog, sell ? Calc::kSellRadio : Calc::kBuyRadio);
    Press(dialog, button);
}

// The code hand-over: a record with the instrument 260 bytes in.
void HandOver(HWND dialog, const CodeInfo& code) {
    // 300 bytes leave room for the code at offset 260. The message is sent, not posted, so this
    // local buffer outlives the handler that reads it.
    std::vector<BYTE> record(300, 0);
    std::memcpy(record.data() + 260, &code, sizeof code);
    ::SendMessage(dialog, messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(record.data()));
}

// A 0x0201 answer for the calculator: one quote record whose price block holds the price.
std::vector<BYTE> QuoteAnswer(const CodeInfo& code, LONG price) {
    const int body = GetRealTimeRecordSize(&code, 0);
    std::vector<BYTE> packet(20 + kQuoteEntryHeadSize + static_cast<size_t>(body), 0);
    const WORD type = Calc::kQuoteRequestType;
    // The head has the request's layout: type at byte 0, requester at byte 2, record count at byte
    // 16.
    const SHORT count = 1;
    std::memcpy(packet.data(), &type, 2);
    packet[2] = Calc::kQuoteRequester;
    std::memcpy(packet.data() + 16, &count, 2);
    std::memcpy(packet.data() + 20, &code, sizeof code);
    // The price is a whole number of thousandths: 14000 stands for 14.00.
    std::memcpy(packet.data() + 20 + 32 + 12, &price, sizeof price);
    return packet;
}

// Each test gets freshly registered demo markets and one known instrument.
class GbqYKCalcDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        code = MakeCode(0x1101, "600000");
        // Stops the test here if the lookup fails, since a later check dereferences the same
        // result without testing it.
        ASSERT_NE(nullptr, GetStockUserInfo(&code, FALSE));
    }
    void TearDown() override {
        // Windows go before the market data, because a live calculator keeps raw StockUserInfo
        // pointers.
        platform::testing::DestroyTestWindows();
        FreeAllBourseInfo();
    }
    CodeInfo code{};
};

TEST(GbqYKCalcRequestTest, TheQuoteRequestCarriesItsCodesBehindATwentyByteHead) {
    const std::vector<CodeInfo> codes = {MakeCode(0x1101, "600000"), MakeCode(0x1201, "000001")};
    const std::vector<BYTE> request = Calc::BuildQuoteRequest(codes);
    // 20 bytes of head plus two codes of 8 bytes each.
    ASSERT_EQ(36u, request.size());
    std::vector<BYTE> expected(20, 0);
    // The type 0x0201 is stored low byte first.
    expected[0] = 0x01;
    expected[1] = 0x02;
    expected[2] = 0x67;
    expected[16] = 2;
    expected.resize(36);
    std::memcpy(expected.data() + 20, codes.data(), 16);
    EXPECT_EQ(expected, request);
}

TEST_F(GbqYKCalcDlgTest, TradesGiveAveragesResultsAndTheFreeCapital) {
    Calc dialog;
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK).Return(platform::ModalKind::MessageBox, IDOK);
    // Registered before the calculator's answer although the rate dialog opens later; the template
    // id tells the two dialogs apart.
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND rate) {
            ::SetDlgItemText(rate, CTaxDlg::kRate, "8");
            ::SendMessage(rate, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CTaxDlg::kTemplateId);
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            EXPECT_EQ("千分之10.0", DialogItemText(window, Calc::kTaxField)) << "the rate starts at 10";
            // No instrument chosen yet: the trade is refused.
            Trade(window, "10", "10", false, Calc::kAddButton);
            EXPECT_EQ(0, RowCount(window));
            HandOver(window, code);
            EXPECT_EQ(std::string("浮动盈亏计算器 [ 600000 ") +
                          GetStockUserInfo(&code, FALSE)->GetName().GetString() + " ] ",
                      platform::testing::WindowCaption(window));
            // The capital box takes nine characters.
            ::SetFocus(::GetDlgItem(window, Calc::kCapitalEdit));
            // Typed as keys because an edit control's text limit holds for typing, not for text
            // set by SetDlgItemText.
            platform::testing::TypeText("1234567890123");
            platform::testing::RunUntilIdle();
            EXPECT_EQ("123456789", DialogItemText(window, Calc::kCapitalEdit));
            // "500" followed by letters adds 500.
            ::SetDlgItemText(window, Calc::kCapitalEdit, "500abc");
            // The nine digits were overwritten without being added, so the total becomes 500.
            Press(window, Calc::kAddCapitalButton);
            Trade(window, "10", "10", false, Calc::kAddButton);
            Trade(window, "12", "10", false, Calc::kAddButton);
            // Only 20 are held, so a sale of 101 has to be refused.
            Trade(window, "13", "101", true, Calc::kAddButton);
            EXPECT_EQ("0", CellText(window, 0, 5)) << "selling more than was bought changes nothing";
            Trade(window, "13", "10", true, Calc::kAddButton);
            // The accepted trades share one row. A failed ASSERT leaves just this lambda; the
            // checks after DoModal still run.
            ASSERT_EQ(1, RowCount(window));
            const std::vector<std::string> row = {CellText(window, 0, 0), CellText(window, 0, 2),
                                                  CellText(window, 0, 3), CellText(window, 0, 4),
                                                  CellText(window, 0, 5), CellText(window, 0, 7)};
            // Average purchase (100 + 120) / 20 = 11; result (13 - 11) x 10 = 20, less 1.30 and
            // 1.10 tax on the ten sold.
            EXPECT_EQ((std::vector<std::string>{"600000", "11.00", "20", "13.00", "10", "17.60"}), row);
            EXPECT_EQ("500.00", DialogItemText(window, Calc::kTotalField));
            // Here every purchase is taxed, sold or not: 500 - 220 + 130 - (1.00 + 1.20 + 1.30) =
            // 406.50.
            EXPECT_EQ("406.50", DialogItemText(window, Calc::kRemainingField));
            // A quote of 14.00 floats the open 10 at (14 - 11) x 10.
            EXPECT_EQ(1, dialogs_testing::DeliverPacket(window, QuoteAnswer(code, 14000)));
            EXPECT_EQ("30.00", CellText(window, 0, 8));
            EXPECT_EQ("17.60/30.00", DialogItemText(window, Calc::kResultField));
            // Ten zero bytes are shorter than the head and carry another type.
            EXPECT_EQ(0, dialogs_testing::DeliverPacket(window, std::vector<BYTE>(10, 0)))
                << "no answer of the calculator's";
            // A rate of 8 per mille taken from the rate dialog works the result out again:
            // 20 - 10 x 13 x 8 / 1000 - 10 x 11 x 8 / 1000.
            Press(window, Calc::kTaxButton);
            // The rate dialog opens and is answered within the press above.
            EXPECT_EQ("千分之8.0", DialogItemText(window, Calc::kTaxField));
            EXPECT_EQ("18.08", CellText(window, 0, 7));
            // Enter on a focused button runs that button.
            ::SetFocus(::GetDlgItem(window, Calc::kCalculateButton));
            platform::testing::PressKey(VK_RETURN);
            platform::testing::RunUntilIdle();
            EXPECT_EQ(1, RowCount(window));
            // Taking back every trade of both sides removes the position.
            Trade(window, "13", "10", true, Calc::kReduceButton);
            // With the sale gone first, the quantity bought never drops below the quantity sold:
            // 20/0, 10/0, 0/0.
            Trade(window, "10", "10", false, Calc::kReduceButton);
            Trade(window, "12", "10", false, Calc::kReduceButton);
            EXPECT_EQ(0, RowCount(window));
        },
        IDCANCEL, Calc::kTemplateId);
    dialog.DoModal();
    // Also proves that both message boxes and the rate dialog really appeared.
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(GbqYKCalcDlgTest, AHistorySavedAndLoadedIsSavedAgainByteForByte) {
    const CString first = platform::testing::InProgramFolder("first.ykh").c_str();
    const CString second = platform::testing::InProgramFolder("second.ykh").c_str();
    const CString cut = platform::testing::WriteTestFile("cut.ykh", std::string(30, '\1')).c_str();
    Calc dialog;
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            HandOver(window, code);
            ::SetDlgItemText(window, Calc::kCapitalEdit, "500");
            Press(window, Calc::kAddCapitalButton);
            Trade(window, "10", "10", false, Calc::kAddButton);
            Trade(window, "13", "5", true, Calc::kAddButton);
            ASSERT_TRUE(dialog.SaveTradesTo(first));
            // Emptied first, so the row seen after loading can come only from the file.
            Press(window, Calc::kClearButton);
            EXPECT_EQ(0, RowCount(window));
            ASSERT_TRUE(dialog.LoadTradesFrom(first));
            EXPECT_EQ(1, RowCount(window));
            EXPECT_EQ("5", CellText(window, 0, 5));
            ASSERT_TRUE(dialog.SaveTradesTo(second));
            EXPECT_FALSE(dialog.LoadTradesFrom(cut));
            // The position loaded before is gone too, so a failed load does not keep the old
            // state.
            EXPECT_EQ(0, RowCount(window)) << "a cut file leaves no position";
        },
        IDCANCEL, Calc::kTemplateId);
    dialog.DoModal();
    EXPECT_EQ(platform::testing::ReadTestFile(first.GetString()),
              platform::testing::ReadTestFile(second.GetString()));
    // Two empty results would also compare equal, so the content is checked separately.
    EXPECT_FALSE(platform::testing::ReadTestFile(first.GetString()).empty());
    const std::vector<std::string> messages = answers.MessageBoxTexts();
    // Exactly one message: the good saves and the good load stayed silent.
    EXPECT_EQ(std::vector<std::string>{"打开文档有误!"}, messages);
}

} // namespace
