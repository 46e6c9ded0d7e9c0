/*
 * Tests the linked analysis dialog from outside, through the messages a user's actions would
 * cause, against a fake host window that knows four stocks. The fixture writes the line file and
 * registers the host before a test opens the dialog, because the constructor already reads the
 * files and asks the host. The tests then compare the list's texts, the messages the host recorded
 * and the bytes of the column file.
 */
#include "formix/analysis/dlg_unite_analysis.h"

#include "formix/alarm/alarm_test_support.h"
#include "formix/tree/library_host_window.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/stock/quote_snapshot.h"
#include "platform/base/native_path.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"

#include <map>

namespace {

using alarm_testing::AlarmHostWindow;
using alarm_testing::Bytes;
using alarm_testing::MakeStock;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

class UniteAnalysisTest : public platform::testing::WindowTest {
protected:
    // The types in the file are the decimal form of the markets given to MakeStock: 4353 is
    // 0x1101, 4354 is 0x1102, 8193 is 0x2001 and 4610 is 0x1202. The spaces around the first code
    // check that values are trimmed, and the type "abc" names a listing that yields no share.
    void SetUp() override {
        WindowTest::SetUp();
        host = std::make_unique<AlarmHostWindow>();
        stocks.push_back(MakeStock(0x1101, "600000", "浦发A"));
        stocks.push_back(MakeStock(0x1102, "900901", "浦发B"));
        stocks.push_back(MakeStock(0x2001, "HK0001", "浦发H"));
        stocks.push_back(MakeStock(0x1202, "200002", "万科B"));
        for (const auto& stock : stocks)
            host->host.known.push_back(stock.get());
        SetLibraryHostWindow(host->Handle());
        platform::testing::WriteTestFile("Setting/UniteAnalyseStock.ini",
                                         "[0]\nA-Type=4353\nA-Code= 600000 \nB-Type=4354\nB-Code=900901\n"
                                         "H-Type=8193\nH-Code=HK0001\n"
                                         "[1]\nA-Type=abc\nA-Code=600001\nB-Type=4610\nB-Code=200002\n"
                                         "[3]\nA-Type=4353\nA-Code=600000\n");
    }
    // The dialog goes first, while the host it talks to still exists, and the host is unregistered
    // before its window is destroyed.
    void TearDown() override {
        window.reset();
        SetLibraryHostWindow(nullptr);
        host.reset();
        WindowTest::TearDown();
    }
    void Open() {
        window = std::make_unique<CDlgUniteAnalysis>(nullptr);
        window->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    // Sends the command as a menu would, with the id in the low word and zero in the high word.
    void Command(UINT id) { window->SendMessage(WM_COMMAND, id, 0); }
    // Stands in for the header's report of the clicked column; the number may be out of range on
    // purpose.
    void Current(int column) {
        window->SendMessage(messages::CompileDataMessage(), CHeaderCtrlEx::kClickedColumnCode, column);
    }
    std::vector<std::string> Column(int column) {
        return platform::testing::ColumnTexts(window->List(), column);
    }
    void Notify(UINT code, int item, int subItem) {
        platform::testing::SendItemActivate(*window, window->List(), code, item, subItem);
    }

    std::unique_ptr<AlarmHostWindow> host;
    // Owns the stock records; the host's known list and the dialog's lines hold plain pointers to
    // them.
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    std::unique_ptr<CDlgUniteAnalysis> window;
};

// Follows one window through its life, so each step depends on the columns, sort order and current
// column left by the steps before.
TEST_F(UniteAnalysisTest, ColumnsAreAddedReplacedSortedRemovedAndKeptOnClosing) {
    Open();
    ASSERT_EQ(window->List().GetItemCount(), 2) << "a row per company, no columns yet";
    Command(kUniteBName);
    // Sections 0 and 1; section 3 follows a gap. Section 1 has no valid A share and no H share.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"浦发B", "万科B"}));
    // The first command had no column 0 to replace and appended one; now column 0 exists and is
    // still current.
    Command(kUniteAName);
    EXPECT_EQ(window->Columns().size(), 1u) << "the current column 0 was replaced";
    EXPECT_EQ(Column(0), (std::vector<std::string>{"浦发A", ""}));
    // Column 5 does not exist, so the next command appends instead of replacing.
    Current(5);
    Command(kUniteHCode);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"HK0001", ""}));

    // The first click sorts descending, which puts the empty name last; the second flips the
    // order.
    Notify(LVN_COLUMNCLICK, -1, 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"浦发A", ""}));
    Notify(LVN_COLUMNCLICK, -1, 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "浦发A"}));

    // Earlier requests are dropped so that the counts below cover the double click alone.
    host->host.calls.clear();
    // After the ascending sort, item 1 is the company of section 0, found through its item data.
    // Its A share opens as a page, and the H and B shares arrive as further listings in that
    // order.
    Notify(NM_DBLCLK, 1, 0);
    ASSERT_EQ(host->host.calls.size(), 2u);
    EXPECT_EQ(host->host.calls[0].code, CDlgUniteAnalysis::kFurtherListing);
    EXPECT_EQ(host->host.calls[0].argument, reinterpret_cast<LPARAM>(stocks[2].get()));
    EXPECT_EQ(host->host.calls[1].argument, reinterpret_cast<LPARAM>(stocks[1].get()));
    host->host.calls.clear();
    Notify(NM_DBLCLK, 0, 0);
    EXPECT_TRUE(host->host.calls.empty()) << "a company with only its B share opens that one alone";

    Current(0);
    Command(kUniteDeleteColumn);
    EXPECT_EQ(window->Columns().size(), 1u);
    window->SendMessage(WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    const std::string path = platform::NativePath(UniteColumnFilePath().GetString());
    // The file holds a count of 1, then the id and caption of the remaining column. The caption is
    // empty, as no name was found for the field.
    EXPECT_EQ(platform::testing::ReadTestFile(path), Bytes().I32(1).I16(kUniteHCode).Text("").data);
}

TEST_F(UniteAnalysisTest, StoredColumnsComeBackAndAMissingLineFileIsReported) {
    // Written before Open, as the dialog reads the file only while it is being created.
    platform::testing::WriteTestFile(
        "Setting/UniteAnalyseColName.def",
        Bytes().I32(2).I16(kUniteACode).Text("A股代码").I16(kUniteBCode).Text("B").data);
    Open();
    ASSERT_EQ(window->Columns().size(), 2u);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"600000", ""}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"900901", "200002"}));
    // Closed without a cancel command, so the column file is not rewritten.
    window.reset();

    std::remove(platform::NativePath(UniteStockFilePath().GetString()).c_str());
    ModalAnswers modal;
    // The answer has to be queued before Open, since the message box appears inside the
    // constructor.
    modal.Return(ModalKind::MessageBox, IDOK);
    Open();
    ASSERT_EQ(modal.Requests().size(), 1u);
    EXPECT_EQ(modal.Requests()[0].text, "文件" + std::string(UniteStockFilePath().GetString()) + "不存在!");
    EXPECT_EQ(window->List().GetItemCount(), 0);
}

// The quote columns read the share's real-time record through the field values of the quote table;
// the price ratios divide the A share's last price by the other share's, empty without one.
TEST_F(UniteAnalysisTest, QuoteColumnsReadEachSharesRecord) {
    // Prices are raw integers that the divisor 100 from the host scales: 1250 becomes 12.50. The
    // volume of 123400 over a unit of 100 gives 1234.
    RealtimeQuoteRecord a{};
    a.prevClose = 1000;
    a.last = 1250;
    a.totalVolume = 123400;
    a.volumeUnit = 100;
    RealtimeQuoteRecord b{};
    b.prevClose = 500;
    b.last = 500;
    b.volumeUnit = 100;
    // Keyed by code text, which is what the snapshot request carries. The shares HK0001 and 200002
    // are left out to give a null record.
    std::map<std::string, const RealtimeQuoteRecord*> records{{"600000", &a}, {"900901", &b}};
    host->host.answer = [&](WPARAM code, LPARAM argument) -> LRESULT {
        if (code == compile_code::DataSnapshot) {
            auto found = records.find(reinterpret_cast<const char*>(argument));
            return found == records.end() ? 0 : reinterpret_cast<LRESULT>(found->second);
        }
        return code == compile_code::CodePriceUnit ? 100 : 0;
    };
    Open();
    struct Case {
        WORD id;
        std::vector<std::string> cells; // the companies of sections 0 and 1
    };
    const Case cases[] = {
        {kUniteALast, {"12", ""}},       // 12.50 in the column's own format; no A share in section 1
        {kUniteALast + 1, {"1234", ""}}, // volume in hands
        {kUniteALast + 4, {"25", ""}},   // change %: (12.50 - 10.00) * 100 / 10.00
        {kUniteBLast + 4, {"0.00", ""}}, // unchanged: zero; section 1's B share has no record
        {kUniteAOverB, {"2.50", ""}},
        {kUniteAOverH, {"", ""}}, // the H share has no record
        {kUniteALast + 5, {"", ""}}, // "A股5日涨幅": no source
    };
    for (const Case& c : cases) {
        // Keeps the list at one column: the first case appends it and each later case replaces it.
        Current(0);
        Command(c.id);
        EXPECT_EQ(Column(0), c.cells) << c.id;
    }
}

} // namespace
