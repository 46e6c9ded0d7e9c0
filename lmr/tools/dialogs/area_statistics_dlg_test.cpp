#include "lmr/tools/dialogs/area_statistics_dlg.h"

#include "lmr/chart/code_lookups.h"
#include "lmr/chart/overlay_stock_data.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AreaStatisticsQuantity, VolumesAndAmountsTakeTheirUnits) {
    struct Case {
        long long value;
        int scale;
        QuantityStyle style;
        const char* text;
    };
    const Case cases[] = {
        {150000, 1, QuantityStyle::Amount, "1.50亿"},      {100000000, 1, QuantityStyle::Amount, "1.00千亿"},
        {99999, 1, QuantityStyle::Amount, "9999.90万"},    {5, 1, QuantityStyle::Amount, "5000.00"},
        {150, 1000, QuantityStyle::Amount, "1.50亿"},      {9999, 1, QuantityStyle::Volume, "9999"},
        {25000, 1, QuantityStyle::Volume, "2.50万"},       {300000000, 1, QuantityStyle::Volume, "3.00亿"},
        {5, 1000, QuantityStyle::Volume, "5000"},          {15, 1000, QuantityStyle::Volume, "1.50万"},
        {2147484, 1000, QuantityStyle::Volume, "21.47亿"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, std::string(FormatQuantity(c.value, c.scale, c.style).GetString()))
            << c.value << " at " << c.scale;
}

class AreaStatisticsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        code = MakeCode(0x1101, "600000");
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(nullptr, stock);
        ASSERT_EQ(1000, GetCodePriceUnit(&code));
        ASSERT_EQ(2, GetCodeDecimals(&code));
        // Ten days: opens 10.00 up by 0.10, closes 0.05 above, highs 0.20 above, lows 0.10
        // below, 1000 hands and 12000 (thousands) each.
        std::vector<StockDay> bars(10);
        for (int i = 0; i < 10; ++i) {
            StockDay& bar = bars[static_cast<size_t>(i)];
            bar = StockDay{};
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
        range.endDate = 20240108;
        range.startIndex = 2;
        range.endIndex = 7;
        range.capital = FormulaValue(1000000.0);
    }
    void TearDown() override {
        platform::testing::DestroyTestWindows();
        FreeAllBourseInfo();
    }
    static std::vector<std::string> Texts(const CAreaStatisticsDlg& dialog) {
        std::vector<std::string> texts;
        for (const CString& text : dialog.ValueTexts())
            texts.push_back(text.GetString());
        texts.push_back(dialog.BarCountText().GetString());
        return texts;
    }
    static std::string ItemText(HWND dialog, UINT id) {
        char text[64] = {};
        ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
        return text;
    }
    // A click on the upper or the lower arrow of a spinner.
    static void ClickArrow(HWND dialog, UINT spin, bool upper) {
        HWND control = ::GetDlgItem(dialog, static_cast<int>(spin));
        RECT size{};
        ::GetClientRect(control, &size);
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
    EXPECT_EQ(expected, Texts(dialog));
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            platform::testing::RunUntilIdle();
            EXPECT_EQ(std::string(stock->GetName().GetString()) + " 区间统计", [window] {
                char title[96] = {};
                ::GetWindowText(window, title, sizeof title);
                return std::string(title);
            }());
            EXPECT_EQ("24-01-04", ItemText(window, CAreaStatisticsDlg::kStartEdit));
            EXPECT_EQ("24-01-08", ItemText(window, CAreaStatisticsDlg::kEndEdit));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, CAreaStatisticsDlg::kStartDateField)));
            // The open is drawn right-aligned: ink near the field's right edge, none at its left.
            RECT field{};
            ::GetWindowRect(::GetDlgItem(window, CAreaStatisticsDlg::kFirstValueField), &field);
            ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&field), 2);
            const COLORREF face = platform::WindowPixel(window, {field.left + 3, field.top + 3});
            bool inked = false;
            for (LONG x = field.right - 30; x < field.right - 4; ++x)
                for (LONG y = field.top + 3; y < field.bottom - 3; ++y)
                    inked = inked || platform::WindowPixel(window, {x, y}) != face;
            EXPECT_TRUE(inked);
            // The upper arrow (a step of -1 in the default range) moves an end later, the lower
            // one earlier; neither end passes the other or the bars.
            ClickArrow(window, CAreaStatisticsDlg::kEndSpin, true);
            EXPECT_EQ(8, dialog.EndPosition());
            EXPECT_EQ("24-01-09", ItemText(window, CAreaStatisticsDlg::kEndEdit));
            for (int i = 0; i < 4; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kEndSpin, true);
            EXPECT_EQ(10, dialog.EndPosition()) << "stops at the bar count";
            for (int i = 0; i < 3; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kStartSpin, false);
            EXPECT_EQ(0, dialog.FirstPosition()) << "stops at the first bar";
            EXPECT_EQ("24-01-02", ItemText(window, CAreaStatisticsDlg::kStartEdit));
            for (int i = 0; i < 12; ++i)
                ClickArrow(window, CAreaStatisticsDlg::kStartSpin, true);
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
    for (const Case& c : {Case{-1, 5}, Case{2, 0}, Case{2, 11}}) {
        IntervalStatRecord bad = range;
        bad.startIndex = c.first;
        bad.endIndex = c.end;
        CAreaStatisticsDlg dialog(stock, &holder, CAreaStatisticsDlg::kDayBars, nullptr);
        dialog.SetRange(bad);
        EXPECT_EQ(std::vector<std::string>(11, ""), Texts(dialog)) << c.first << " " << c.end;
    }
}

} // namespace
