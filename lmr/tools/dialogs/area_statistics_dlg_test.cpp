/*
 * Checks both variants of CAreaStatisticsDlg against figures worked out by hand, one variant
 * reading daily bars and the other the day's ticks. The fixture supplies an instrument, ten
 * regular bars and a range over five of them, and each test builds its own dialog on these. The
 * bar tests call SetRange and read the texts back, and one also runs the dialog modally to try its
 * spinners and keys. The tick tests use the constructor that takes an owner slot: a null slot
 * gives an object without a window, a real one a window that is then fed packets from
 * TickAnswerFor. Clicks and the accepted packet are followed by RunUntilIdle before the state is
 * read, because the notifications and repaints they cause have to run first.
 */
#include "lmr/tools/dialogs/area_statistics_dlg.h"

#include "lmr/tools/dialogs/dialogs_test_support.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include <string>
#include <vector>

namespace {

using platform::testing::DialogItemText;

class AreaStatisticsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        code = MakeCode(0x1101, "600000");
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(nullptr, stock);
        // The literals in these tests depend on both values: with a unit of 1000 and two decimals,
        // 10000 reads as 10.00. A different demo market would fail here and not in the figures
        // further on.
        ASSERT_EQ(1000, GetCodePriceUnit(&code));
        ASSERT_EQ(2, GetCodeDecimals(&code));
        // Ten days: opens 10.00 up by 0.10, closes 0.05 above, highs 0.20 above, lows 0.10
        // below, 1000 hands and 12000 (thousands) each.
        std::vector<StockDay> bars(10);
        for (int i = 0; i < 10; ++i) {
            StockDay& bar = bars[static_cast<size_t>(i)];
            bar = StockDay{};
            // Adding to the packed date gives real days only while the month does not change; the
            // last bar, i = 9, is 20240111.
            bar.date = static_cast<DWORD>(20240102 + i);
            bar.open = 10000 + 100 * i;
            bar.close = bar.open + 50;
            bar.high = bar.open + 200;
            bar.low = bar.open - 100;
            bar.volume = 1000;
            bar.amount = 12000;
        }
        holder.SetBars(bars.data(), 10);
        // Bars 2 .. 6 of the chart, with a circulating capital of a million.
        range.startDate = 20240104;
        // The end date names the last bar inside the range, while endIndex is one past it: bar 6
        // is dated 20240102 + 6 = 20240108 and endIndex is 7.
        range.endDate = 20240108;
        range.startIndex = 2;
        range.endIndex = 7;
        range.capital = FormulaValue(1000000.0);
    }
    void TearDown() override {
        // Windows go first, so that none is left to paint once the market data has been freed.
        platform::testing::DestroyTestWindows();
        FreeAllBourseInfo();
    }
    // Joins the ten values and the bar count into one list. The tests rely on its order: 0 is the
    // opening price, 6 the weighted price, 9 the turnover and 10 the bar count.
    static std::vector<std::string> Texts(const CAreaStatisticsDlg& dialog) {
        std::vector<std::string> texts;
        for (const CString& text : dialog.ValueTexts())
            texts.push_back(text.GetString());
        texts.push_back(dialog.BarCountText().GetString());
        return texts;
    }
    // A click on the upper or the lower arrow of a spinner.
    static void ClickArrow(HWND dialog, UINT spin, bool upper) {
        HWND control = ::GetDlgItem(dialog, static_cast<int>(spin));
        RECT size{};
        ::GetClientRect(control, &size);
        // One pixel from the top falls in the upper arrow and one from the bottom in the lower,
        // whatever the control's height.
        platform::testing::Click(control, {size.right / 2, upper ? 1 : size.bottom - 2});
        platform::testing::RunUntilIdle();
    }

    CodeInfo code{};
    StockUserInfo* stock = nullptr;
    OverlayStockData holder{nullptr, 0, nullptr};
    IntervalStatRecord range;
};

TEST_F(AreaStatisticsDlgTest, TheRunsFiguresAreWorkedOutFromItsBarsAndDrawnInTheirFields) {
    CAreaStatisticsDlg dialog(stock, &holder, CAreaStatisticsDlg::kDayBars, nullptr);
    dialog.SetRange(range);
    // 5000 hands, 60000 thousands; the weighted price (60000 / 100 hands a lot) / (5000 / 1000);
    // turnover 5000 / (1000000 / 10000 x 100).
    const std::vector<std::string> expected = {"10.20",       "10.80",     "10.10",  "10.65",
                                               "5000",        "6000.00万", "120.00", "0.45(4.41%)",
                                               "0.70(6.93%)", "0.50%",     "5个"};
    // The open comes from bar 2 (10200) and the close from bar 6 (10650), so the change is 0.45,
    // or 0.45 / 10.20 = 4.41%. The high is bar 6's 10800 and the low bar 2's 10100, so the swing
    // is 0.70, taken against the low: 0.70 / 10.10 = 6.93%.
    EXPECT_EQ(expected, Texts(dialog));
    platform::testing::ModalAnswers answers;
    // The answer is registered before DoModal, which does not return until the dialog has ended;
    // the checks inside therefore run while the window is up.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            platform::testing::RunUntilIdle();
            EXPECT_EQ(std::string(stock->GetName().GetString()) + " 区间统计",
                      platform::testing::WindowCaption(window));
            EXPECT_EQ("24-01-04", DialogItemText(window, CAreaStatisticsDlg::kStartEdit));
            EXPECT_EQ("24-01-08", DialogItemText(window, CAreaStatisticsDlg::kEndEdit));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, CAreaStatisticsDlg::kStartDateField)));
            // The open is drawn right-aligned: ink near the field's right edge, none at its left.
            RECT field{};
            ::GetWindowRect(::GetDlgItem(window, CAreaStatisticsDlg::kFirstValueField), &field);
            ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&field), 2);
            // The background colour is taken just inside the top left corner, where a
            // right-aligned text leaves no ink.
            const COLORREF face = platform::WindowPixel(window, {field.left + 3, field.top + 3});
            // One differing pixel is enough. The scan keeps a few pixels away from the right, top
            // and bottom edges so that the field's border is not taken for text.
            bool inked = false;
            for (LONG x = field.right - 30; x < field.right - 4; ++x)
                for (LONG y = field.top + 3; y < field.bottom - 3; ++y)
                    inked = inked || platform::WindowPixel(window, {x, y}) != face;
            EXPECT_TRUE(inked);
            // The upper arrow (a step of -1 in the default range) moves an end later, the lower
            // one earlier; neither end passes the other or the bars.
            ClickArrow(window, CAreaStatisticsDlg::kEndSpin, true);
            // The end moves from 7 to 8, and the edit shows the last bar included, not the one
            // past it: bar 7 is 20240109.
            EXPECT_EQ(8, dialog.EndPosition());
            EXPECT_EQ("24-01-09", DialogItemText(window, CAreaStatisticsDlg::kEndEdit));
            for (int i = 0; i < 4; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kEndSpin, true);
            EXPECT_EQ(10, dialog.EndPosition()) << "stops at the bar count";
            for (int i = 0; i < 3; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kStartSpin, false);
            EXPECT_EQ(0, dialog.FirstPosition()) << "stops at the first bar";
            EXPECT_EQ("24-01-02", DialogItemText(window, CAreaStatisticsDlg::kStartEdit));
            for (int i = 0; i < 12; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kStartSpin, true);
            // Twelve clicks from 0 would reach 12, but with the end at 10 the start stops at 9,
            // which leaves a single bar in the range.
            EXPECT_EQ(9, dialog.FirstPosition()) << "stops one before the end";
            EXPECT_EQ("1个", std::string(dialog.BarCountText().GetString()));
            platform::testing::PressKey(VK_ESCAPE);
            platform::testing::PressKey(VK_RETURN);
            EXPECT_TRUE(::IsWindow(window)) << "Enter and Esc leave the window open";
        },
        IDOK, CAreaStatisticsDlg::kBarTemplateId);
    dialog.DoModal();
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(AreaStatisticsDlgTest, AnIndexHasNoWeightedPriceNorTurnoverAndBadPositionsNothing) {
    // Only the code is filled in; the price still reads 10.20 because the bars come from the
    // holder.
    StockUserInfo index;
    index.code = MakeCode(0x1100, "000001");
    CAreaStatisticsDlg forIndex(&index, &holder, CAreaStatisticsDlg::kDayBars, nullptr);
    forIndex.SetRange(range);
    const std::vector<std::string> texts = Texts(forIndex);
    EXPECT_EQ("", texts[6]);
    EXPECT_EQ("", texts[9]);
    EXPECT_EQ("10.20", texts[0]);

    struct Case {
        int first;
        int end;
    };
    // A start before the first bar, an end before the start, and an end beyond the ten bars.
    for (const Case& c : {Case{-1, 5}, Case{2, 0}, Case{2, 11}}) {
        IntervalStatRecord bad = range;
        bad.startIndex = c.first;
        bad.endIndex = c.end;
        CAreaStatisticsDlg dialog(stock, &holder, CAreaStatisticsDlg::kDayBars, nullptr);
        dialog.SetRange(bad);
        // All eleven texts must be blank, the bar count included, so a bad range does not leave a
        // partial result.
        EXPECT_EQ(std::vector<std::string>(11, ""), Texts(dialog)) << c.first << " " << c.end;
    }
}

// The day's ticks as the server answers 0x0601 for a requester: volumes are the day's so far.
// 400 hands at the ask (a small buy), 600 at the ask (large), 500 below it (large sell, the
// threshold itself) and 300 below it (small sell).
std::vector<BYTE> TickAnswerFor(DWORD key) {
    // With 100 to the hand the running volumes give 40000 / 100 = 400, then (100000 - 40000) / 100
    // = 600, 500 and 300 hands, 1800 in all.
    const AreaTick ticks[] = {{0, 0, 10000, 40000, 10000, 9990, 0},
                              {0, 0, 10010, 100000, 10010, 10000, 0},
                              {1, 0, 9990, 150000, 10000, 9990, 0},
                              {2, 0, 10020, 180000, 10030, 10020, 0}};
    // The header takes 20 bytes: the type at 0, the requester's key at 4 and the tick count at 16,
    // with the records directly behind it.
    std::vector<BYTE> packet(20 + sizeof ticks, 0);
    const WORD type = 0x0601;
    const LONG count = 4;
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 4, &key, 4);
    std::memcpy(packet.data() + 16, &count, 4);
    std::memcpy(packet.data() + 20, ticks, sizeof ticks);
    return packet;
}

TEST_F(AreaStatisticsDlgTest, TheTickRequestAsksForTheWholeDayOfTheInstrument) {
    // With a null slot the constructor makes no window, so the request can be examined without
    // anything being sent.
    CAreaStatisticsDlg dialog(stock, static_cast<CZovBaseDialog**>(nullptr), nullptr);
    const std::vector<BYTE> request = dialog.TickRequest(7);
    ASSERT_EQ(36u, request.size());
    std::vector<BYTE> expected(36, 0);
    const DWORD key = dialog.RequesterKey();
    expected[0] = 0x01;
    // The type 0x0601 lies low byte first, hence 01 before 06.
    expected[1] = 0x06;
    expected[2] = 7;
    std::memcpy(expected.data() + 4, &key, 4);
    std::memcpy(expected.data() + 8, &code, 8);
    expected[16] = 0xF0;
    expected[17] = 0xFF;
    std::memcpy(expected.data() + 20, &code, 8);
    expected[28] = expected[29] = 0xFF;
    // Comparing the whole buffer also proves that the bytes not set above stay zero.
    EXPECT_EQ(expected, request);
    EXPECT_EQ(500, dialog.Threshold()) << "the option's built-in default";
}

TEST_F(AreaStatisticsDlgTest, TheTickAnswerFillsTheFiguresThePieAndTheLargeTrades) {
    CZovBaseDialog* slot = nullptr;
    // The constructor itself fills the slot and shows the window. The test never deletes the
    // dialog, and after DestroyWindow it looks only at the slot.
    auto* dialog = new CAreaStatisticsDlg(stock, &slot, nullptr);
    ASSERT_EQ(dialog, slot);
    const HWND window = dialog->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(window));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(std::vector<std::string>(kTickFieldCount, ""), [&] {
        std::vector<std::string> texts;
        for (const CString& text : dialog->TickTexts())
            texts.push_back(text.GetString());
        return texts;
    }()) << "nothing before the answer";

    // The refused packets come before the good one, so that a wrongly accepted one would show as a
    // return of 1.
    EXPECT_EQ(0, dialogs_testing::DeliverPacket(window, TickAnswerFor(dialog->RequesterKey() + 1)))
        << "another requester's";
    EXPECT_EQ(
        0, dialogs_testing::DeliverPacket(window, TickAnswerFor(dialog->RequesterKey()), kCommDataPartial));
    EXPECT_EQ(1, dialogs_testing::DeliverPacket(window, TickAnswerFor(dialog->RequesterKey())));
    platform::testing::RunUntilIdle();
    const std::array<CString, kTickFieldCount> texts = dialog->TickTexts();
    EXPECT_EQ("1800", std::string(texts[14].GetString()));
    // Large means 500 hands or more here, so the 600 and the 500 count: 1100 hands in 2 trades.
    EXPECT_EQ("1100[2个]", std::string(texts[15].GetString()));
    // 600, 400, 500 and 300 of 1800 hands: 33, 22, 27 and 16 percent, 2 unknown.
    const std::array<int, kTickClassCount> shares{33, 22, 27, 16, 2};
    // Shares are cut down and not rounded, 500 / 1800 = 27.8 giving 27; the four add up to 98 and
    // the last class takes the other 2.
    EXPECT_EQ(shares, dialog->TickShareValues());

    // Each slice's colour half-way along its middle angle, far out from the centre.
    RECT pie{};
    ::GetWindowRect(::GetDlgItem(window, CAreaStatisticsDlg::kPieField), &pie);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&pie), 2);
    // The pie is a square on the field's right side, as high as the field; DrawPie cuts its box
    // the same way.
    pie.left = pie.right - (pie.bottom - pie.top);
    const double r = (pie.right - pie.left) / 2.0;
    const double cx = pie.left + r;
    const double cy = pie.top + (pie.bottom - pie.top) / 2.0;
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                RGB(0, 255, 255)};
    int cumulative = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        // Slices start at three o'clock and run anticlockwise. The second one covers 33 to 55
        // percent, so its middle is at 44 percent of the turn, about 158 degrees.
        const double middle = 2 * std::numbers::pi * (cumulative + shares[i] / 2.0) / 100;
        cumulative += shares[i];
        // DrawPie anchors its labels at half the radius, so a sample at 0.85 of it meets the fill
        // and not the text. The sine is subtracted because y grows downwards.
        const POINT at{static_cast<LONG>(std::lround(cx + std::cos(middle) * r * 0.85)),
                       static_cast<LONG>(std::lround(cy - std::sin(middle) * r * 0.85))};
        EXPECT_EQ(colours[i], platform::WindowPixel(window, at)) << "slice " << i;
    }

    // The large trades: the list shows on the second page.
    const HWND list = ::GetDlgItem(window, CAreaStatisticsDlg::kTradeList);
    EXPECT_FALSE(::IsWindowVisible(list));
    const HWND tab = ::GetDlgItem(window, CAreaStatisticsDlg::kTab);
    RECT second{};
    ::SendMessage(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // The item's rectangle is in the tab control's own coordinates, which is what the click is
    // given.
    platform::testing::Click(tab, {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(list));
    const auto rows = [list] { return static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); };
    EXPECT_EQ(2, rows());
    // A threshold of 300 hands makes every trade large, the 300 itself too.
    ::SetDlgItemText(window, CAreaStatisticsDlg::kThresholdEdit, "300");
    // No new packet is delivered: the button has to sort the ticks already held by the new
    // threshold.
    platform::testing::Click(::GetDlgItem(window, CAreaStatisticsDlg::kModifyButton), {4, 4});
    platform::testing::RunUntilIdle();
    EXPECT_EQ(300, dialog->Threshold());
    EXPECT_EQ(4, rows());

    ::DestroyWindow(window);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(nullptr, slot) << "the dialog clears its owner's slot as it goes";
}

} // namespace
