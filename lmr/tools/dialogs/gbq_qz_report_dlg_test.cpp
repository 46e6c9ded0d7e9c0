// The option report over records made by hand: months, the T-shaped table per column set, the two
// underlying lists and the code handed over.
#include "lmr/tools/dialogs/gbq_qz_report_dlg.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Report = CGbqQZReportDlg;

// Fields not set here stay zero. Bid size 3 and ask size 4 differ so that a cell shows which of
// the two it was filled from.
UOQQStockRealTime Record(LONG key, char type, float strike, float bid, float ask) {
    UOQQStockRealTime record{};
    record.key = key;
    record.type = type;
    record.strike = strike;
    record.bidPrice = bid;
    record.askPrice = ask;
    record.bidSize = 3;
    record.askSize = 4;
    return record;
}

std::vector<BYTE> Bytes(const std::vector<UOQQStockRealTime>& records) {
    std::vector<BYTE> bytes(records.size() * sizeof(UOQQStockRealTime));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// The fixture's pointer is itself the owner slot, so the report clears it on closing. A smart
// pointer would delete the object a second time.
class GbqQZReportDlgTest : public platform::testing::WindowTest {
protected:
    void SetUp() override { report = new Report(&report); }
    void TearDown() override {
        // DestroyWindow runs PostNcDestroy, which clears the pointer and deletes the report. A
        // test that has already closed it skips this step.
        if (report != nullptr)
            report->DestroyWindow();
        EXPECT_EQ(report, nullptr) << "closing clears the owner's pointer";
    }
    // The local bytes may go at the end because LoadOptionRecords copies them. The table is not
    // redrawn, so tests call FillOptionTable themselves.
    void Load(const std::vector<UOQQStockRealTime>& records) {
        const std::vector<BYTE> bytes = Bytes(records);
        report->LoadOptionRecords(bytes.data(), bytes.size());
    }
    // CB_GETLBTEXT is not told the buffer's size, so entries read this way have to stay below 64
    // bytes. A wrong index leaves the text empty.
    std::string Item(UINT box, int index) {
        char text[64] = {};
        ::SendDlgItemMessage(report->m_hWnd, static_cast<int>(box), CB_GETLBTEXT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::string Cell(int row, int column) { return std::string(report->Table().GetItemText(row, column)); }
    std::string Header(int column) {
        char text[64] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        report->Table().Header().GetItem(column, &item);
        return text;
    }

    Report* report = nullptr;
};

TEST_F(GbqQZReportDlgTest, RecordsFormAMonthWhereverTheirKeyOverAHundredChanges) {
    // Divided by a hundred, the first two keys give 20250301 and the third gives 20250401, hence
    // the ranges 0 to 1 and 2 to 2, both ends included.
    Load({Record(2025030101, 'C', 20, 1, 2), Record(2025030102, 'C', 21, 1, 2),
          Record(2025040101, 'C', 22, 1, 2)});
    ASSERT_EQ(report->Months().size(), 2u);
    EXPECT_EQ(report->Months()[0].first, 0);
    EXPECT_EQ(report->Months()[0].last, 1);
    EXPECT_EQ(report->Months()[1].first, 2);
    EXPECT_EQ(report->Months()[1].last, 2);
    EXPECT_EQ(Item(Report::kMonthBox, 0), "2025 - 03");
    EXPECT_EQ(Item(Report::kMonthBox, 1), "2025 - 04");
    const std::vector<BYTE> shortBuffer(82, 0);
    report->LoadOptionRecords(shortBuffer.data(), shortBuffer.size());
    // The months are emptied although the box keeps its text, so a box selection alone does not
    // prove that a month exists.
    EXPECT_TRUE(report->Months().empty());
    EXPECT_EQ(Item(Report::kMonthBox, 1), "2025 - 04") << "the month box keeps its entries";
}

TEST_F(GbqQZReportDlgTest, ACallAndAPutOfOneStrikeShareARowAndAPutOnlyMonthLeavesTheStrikeEmpty) {
    // Prices differ between bid and ask and between call and put, so a value in the wrong cell
    // shows. The third record is a put alone on its key, the fourth a month of its own.
    Load({Record(2025030101, 'C', 20, 1.5f, 2.25f), Record(2025030101, 'P', 20, 0.5f, 0.75f),
          Record(2025030102, 'P', 21, 0.1f, 0.2f), Record(2025040101, 'P', 22, 1, 2)});
    report->FillOptionTable(0);
    // March has two different keys, so three records make two rows.
    ASSERT_EQ(report->Table().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 3), "1.50");
    EXPECT_EQ(Cell(0, 4), "3");
    EXPECT_EQ(Cell(0, 5), "2.25");
    EXPECT_EQ(Cell(0, 7), "20.00");
    // 11 is 14 - 3, the mirror of the call's bid column; the ask moves in the same way from 5 to
    // 9.
    EXPECT_EQ(Cell(0, 11), "0.50") << "the put's bid on the mirrored side";
    EXPECT_EQ(Cell(0, 9), "0.75");
    EXPECT_EQ(Cell(1, 7), "") << "a put writes no strike";
    ::SendDlgItemMessage(report->m_hWnd, Report::kMonthBox, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no change notice to the dialog, so the new month is drawn only when asked
    // for.
    report->FillOptionTable(0);
    ASSERT_EQ(report->Table().GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 7), "");
}

TEST_F(GbqQZReportDlgTest, EachColumnSetNamesItsMeasuresAndWidensItsColumns) {
    // widened counts from the left edge; the same width is expected at 14 - widened, so Gamma's 2
    // also stands for column 12.
    struct Case {
        int set;
        std::string first;
        int widened;
        int width;
    };
    const Case cases[] = {
        {0, "成交", -1, 50}, {1, "开盘价", -1, 50}, {3, "前未平仓合约", 0, 100}, {4, "Gamma", 2, 60}};
    for (const Case& c : cases) {
        report->FillOptionTable(c.set);
        ASSERT_EQ(report->Table().ColumnCount(), Report::kColumns) << c.set;
        EXPECT_EQ(Header(0), c.first) << c.set;
        EXPECT_EQ(Header(14), c.first) << c.set;
        EXPECT_EQ(Header(7), "行使价");
        EXPECT_EQ(Header(3), "买入价");
        EXPECT_EQ(Header(11), "买入价");
        // Column 8 lies six from the right edge, so it takes the last of the four quote headers.
        EXPECT_EQ(Header(8), "(张数)");
        if (c.widened >= 0) {
            EXPECT_EQ(report->Table().GetColumnWidth(c.widened), c.width) << c.set;
            EXPECT_EQ(report->Table().GetColumnWidth(14 - c.widened), c.width) << c.set;
        } else {
            // Without records no price text can widen a column, so the starting width of 50 shows.
            EXPECT_EQ(report->Table().GetColumnWidth(0), 50) << c.set;
        }
        EXPECT_EQ(report->Table().GetItemCount(), 0) << "no records loaded";
    }
}

TEST_F(GbqQZReportDlgTest, AStrikeWiderThanItsColumnWidensItAndThePutCaptionMovesAlong) {
    const auto putCaptionLeft = [this] {
        CRect rect;
        report->GetDlgItem(Report::kPutCaption)->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates; converted to the dialog's own, the positions can
        // be compared whatever the window's place on the screen.
        report->ScreenToClient(&rect);
        return rect.left;
    };
    report->FillOptionTable(0);
    // Taken while the strike column still has its starting width of 50, as the base for the shift
    // checked below.
    const int emptyPutLeft = putCaptionLeft();
    Load({Record(2025030101, 'C', 18800, 1.5f, 2.25f), Record(2025030101, 'P', 18800, 0.5f, 0.75f)});
    report->FillOptionTable(0);
    ASSERT_EQ(Cell(0, Report::kStrikeColumn), "18800.00");
    const int strikeWidth = report->Table().GetColumnWidth(Report::kStrikeColumn);
    EXPECT_GT(strikeWidth, 50);
    EXPECT_GE(strikeWidth,
              report->Table().GetStringWidth("18800.00") + 2 * (report->Table().Header().Gap() + 8))
        << "the text keeps the cell's margins";
    EXPECT_EQ(report->Table().GetColumnWidth(3), 50) << "a column whose prices fit keeps its width";
    // The strike is the one column that grew, so the put half moves by just that growth: a strike
    // column of 80 would shift the caption by 30.
    EXPECT_EQ(putCaptionLeft(), emptyPutLeft + strikeWidth - 50) << "the put half starts after the strike";
    report->FillOptionTable(0);
    // FillOptionTable deletes the columns and starts again from 50, so repeated rebuilds do not
    // add up.
    EXPECT_EQ(report->Table().GetColumnWidth(Report::kStrikeColumn), strikeWidth)
        << "a rebuild measures alike";
}

TEST_F(GbqQZReportDlgTest, AHorizontalScrollMovesBothCaptionsWithTheTable) {
    const auto captionLeft = [this](UINT id) {
        CRect rect;
        report->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        report->ScreenToClient(&rect);
        return rect.left;
    };
    Load({Record(2025030101, 'C', 20, 1.5f, 2.25f)});
    report->FillOptionTable(0);
    const int call = captionLeft(Report::kCallCaption), put = captionLeft(Report::kPutCaption);
    // Scrolling makes the table notify the dialog, which then lays the captions out again; the
    // test does not call the layout itself.
    report->Table().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    report->Table().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    const int scrolled = report->Table().GetScrollPos(SB_HORZ);
    ASSERT_GT(scrolled, 0) << "the fifteen columns are wider than the window";
    EXPECT_EQ(captionLeft(Report::kCallCaption), call - scrolled);
    EXPECT_EQ(captionLeft(Report::kPutCaption), put - scrolled);
    // The caption is painted where it now stands: its blue text lies inside its new place.
    report->ShowWindow(SW_SHOW);
    // Lets the pending paint messages run, since the pixels read below exist only after painting.
    platform::testing::RunUntilIdle();
    CRect putRect;
    report->GetDlgItem(Report::kPutCaption)->GetClientRect(&putRect);
    bool blue = false;
    for (int x = 0; x < putRect.right && !blue; ++x)
        for (int y = 0; y < putRect.bottom && !blue; ++y) {
            const COLORREF pixel =
                platform::WindowPixel(report->GetDlgItem(Report::kPutCaption)->m_hWnd, {x, y});
            // Bounds instead of an exact RGB(0, 0, 255) also accept the softened edge pixels of
            // smoothed text.
            blue = GetBValue(pixel) > 150 && GetRValue(pixel) < 100 && GetGValue(pixel) < 100;
        }
    EXPECT_TRUE(blue);
}

TEST_F(GbqQZReportDlgTest, TwoTogglesRestoreTheIndexReportAndTheStockListKeepsTwenty) {
    char caption[32] = {};
    report->ToggleOptionKind();
    ::GetDlgItemText(report->m_hWnd, Report::kRebuildButton, caption, sizeof caption);
    EXPECT_STREQ(caption, "股票期权报价");
    report->ToggleOptionKind();
    ::GetDlgItemText(report->m_hWnd, Report::kRebuildButton, caption, sizeof caption);
    EXPECT_STREQ(caption, "指数期权报价");
    EXPECT_EQ(report->Kind(), 0);
    // The report stores bare addresses, so the test has to own the records while it looks at the
    // list.
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    for (int i = 0; i < 21; ++i) {
        stocks.push_back(std::make_unique<StockUserInfo>());
        std::snprintf(stocks.back()->code.code, sizeof stocks.back()->code.code, "%05d", i + 1);
        // The market word picks the list, so these go to the stock list although the index kind is
        // shown.
        report->AddUnderlying(stocks.back().get(), Report::kStockMarket);
    }
    ASSERT_EQ(report->StockList().size(), 20u);
    // The 21st record makes the list one too long and stocks[0] is dropped from the front.
    EXPECT_EQ(report->StockList().front(), stocks[1].get()) << "the oldest went";
}

TEST_F(GbqQZReportDlgTest, AtOpeningTheMarketsOptionFileFillsTheMonths) {
    // The fixture's report read its option file when it was built, so it is closed and a new one
    // made once the file is in place.
    report->DestroyWindow();
    UseTestProgramFolder();
    const std::vector<BYTE> bytes =
        Bytes({Record(2025030101, 'C', 20, 1, 2), Record(2025030101, 'P', 20, 1, 2),
               Record(2025040101, 'C', 22, 1, 2)});
    platform::testing::WriteTestFile("Setting\\HKOption.dat", std::string(bytes.begin(), bytes.end()));
    // The cached folder has to be dropped before the new report looks for its settings path.
    ResetUserPathCaches();
    report = new Report(&report);
    EXPECT_EQ(Item(Report::kMonthBox, 0), "2025 - 03");
    // The March call and put share a key and so a row; April is in the month box but not drawn.
    EXPECT_EQ(report->Table().GetItemCount(), 1) << "the first month's one strike";
}

TEST_F(GbqQZReportDlgTest, ACancelledPickChangesNothing) {
    platform::testing::ModalAnswers answers;
    // The answer has to be queued before the click, because the picker opens and closes inside
    // SendMessage.
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CDlgSelStock::kTemplateId);
    const size_t before = report->StockList().size();
    report->SendMessage(WM_COMMAND, MAKEWPARAM(Report::kPickButton, BN_CLICKED), 0);
    // Without this check an unchanged list would also pass if the picker had never opened.
    EXPECT_EQ(answers.Pending(), 0u) << "the picker came up";
    EXPECT_EQ(report->StockList().size(), before);
}

TEST_F(GbqQZReportDlgTest, ACodeOutsideHongKongIsRefused) {
    // Zeroed up to the code at byte 260, with room after it for the whole CodeInfo.
    std::vector<BYTE> record(300, 0);
    // 0x1101 masked with 0xF000 is 0x1000, not the Hong Kong class 0x2000.
    CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    std::memcpy(record.data() + 260, &code, sizeof code);
    platform::testing::ModalAnswers answers;
    report->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(record.data()));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "请选择港股市场");
}

} // namespace
