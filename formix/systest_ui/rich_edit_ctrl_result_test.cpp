/*
 * Checks the coloured report against a calculated one-trade run and against settings filled in by
 * hand. The first fixture runs the driver, lets the control write a page and compares the lines
 * and colour runs read back from it; the second adds twelve instruments and a three-parameter
 * formula. Condition texts and the tip's word search are also called directly, without writing a
 * page. The last test sends mouse messages to follow the path from pointer to INI key to tip
 * window.
 */
#include "formix/systest_ui/rich_edit_ctrl_result.h"

#include "common/config/config_test_support.h"
#include "common/controls/data_tip.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_test_support.h"
#include "formix/systest_ui/exch_report_texts.h"
#include "formix/systest_ui/systest_ui_test_support.h"
#include "platform/base/profile.h"
#include "platform/testing/gbk_text.h"

#include <cstring>

namespace {

using systest_testing::MemoryExchHost;
using systest_ui_testing::ColourRun;
using systest_ui_testing::Left18;
using systest_ui_testing::Lines;
using systest_ui_testing::Right18;
using systest_ui_testing::RunsOfLine;

// COLORREF keeps red in its lowest byte, so 255 is red and 0xFF0000 is blue.
constexpr COLORREF kBlack = 0, kBlue = 0xFF0000, kRed = 255, kWhite = 0xFFFFFF;

// The one-trade hand case: 8000 shares bought at 12.34 on bar 1 and closed at 13.00 three bars later
// for a gain of 8000 x 13 x 0.9965 - 8000 x 12.34 x 1.0035 = 4570.48 on an effective investment of
// 99065.52; every deal is charged 0.35%: (98720 + 104000) x 0.0035 = 709.52.
class ReportTest : public systest_testing::ExchDriverTest {
protected:
    void SetUp() override {
        ExchDriverTest::SetUp();
        UseTestProgramFolder();
        report.Create(CRect(0, 0, 900, 600), CWnd::FromHandle(recorder.hwnd), 50004);
    }
    void RunHandCase() {
        // Closes are in hundredths: index 1 is 12.34, and index 4, three bars later, is 13.00.
        std::vector<LONG> closes = {1200, 1234, 1220, 1280, 1300, 1290, 1310, 1320,
                                    1330, 1340, 1350, 1360, 1370, 1380, 1390};
        MemoryExchHost::SignalAt(host.Add(0x1101, "600000", closes), {1});
        Run();
        // A failing ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    }
    // A pair line as the report writes it: label black, value blue, then the gap and the second pair.
    static std::vector<ColourRun> TwoPairs(const std::string& l1, const std::string& v1,
                                           const std::string& l2, const std::string& v2) {
        // The line break belongs to the last run, because AppendLine joins it to the value before
        // colouring.
        return {{Right18(l1), kBlack},
                {Left18(v1), kBlue},
                {"    ", kWhite},
                {Right18(l2), kBlack},
                {Left18(v2) + "\r\n", kBlue}};
    }

    CRichEditCtrlResult report;
};

TEST_F(ReportTest, DetailPageShowsTheHandCaseInColouredPairs) {
    RunHandCase();
    // Row -1 matches no instrument, so the total record is shown and the instrument line gives a
    // count.
    ASSERT_EQ(report.ShowResult(driver.get(), -1, -1, 0), 1);
    const std::vector<std::string> lines = Lines(report);
    // The detail page writes 37 lines, blank ones included.
    ASSERT_GE(lines.size(), 37u);
    EXPECT_GBK_EQ("------------------------------系统测试详细结果-----------------------------------",
                  lines[0]);
    EXPECT_EQ(RunsOfLine(report, "------------------------------系统测试详细结果").front().colour, kRed);
    EXPECT_EQ(RunsOfLine(report, "测试股票:"),
              (std::vector<ColourRun>{{Right18("测试股票:"), kBlack}, {Left18("共1支") + "\r\n", kBlue}}));
    // The rate is taken on the effective investment: 4570.48 / 99065.52 = 4.61%, where 100000
    // would give 4.57%. The turnover adds both deals, 98720 + 104000.
    const std::vector<std::vector<ColourRun>> expected = {
        TwoPairs("净利润:", "4570.48元", "净利润率:", "4.61%"),
        TwoPairs("交易次数:", "1次", "胜率:", "100.00%"),
        TwoPairs("总交易额:", "202720.00元", "交易费:", "709.52元"),
        TwoPairs("总投入:", "100000.00元", "有效投入:", "99065.52元"),
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // Strips the padding from the first run to get back the plain label that the line is
        // searched by.
        const std::string label = expected[i][0].text.substr(expected[i][0].text.find_first_not_of(' '));
        EXPECT_EQ(RunsOfLine(report, label), expected[i]) << platform::testing::Utf8(label);
    }
    // 4570.48 / 709.52 reads the other way round: fees over profit.
    EXPECT_EQ(RunsOfLine(report, "交易费/利润:"),
              (std::vector<ColourRun>{{Right18("交易费/利润:"), kBlack}, {Left18("0.16") + "\r\n", kBlue}}));
    // Blank lines are white.
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(RunsOfLine(report, "(统计所有买入信号点情况").front().colour, kBlack);
}

TEST_F(ReportTest, SummaryPageEndsWithTheWinningShareInRed) {
    RunHandCase();
    ASSERT_EQ(report.ShowResult(driver.get(), 0, -1, 1), 1);
    EXPECT_GBK_EQ("------------------------------系统测试摘要-----------------------------------",
                  Lines(report)[0]);
    // Row 0 is the instrument's own record: its code instead of a count.
    EXPECT_EQ(RunsOfLine(report, "测试股票:"),
              (std::vector<ColourRun>{{Right18("测试股票:"), kBlack}, {Left18("600000") + "\r\n", kBlue}}));
    // Six runs on one line: the second pair comes without a break and the red share closes the
    // line, 1 x 100 / 1 = 100.00%.
    EXPECT_EQ(RunsOfLine(report, "交易次数:"), (std::vector<ColourRun>{{Right18("交易次数:"), kBlack},
                                                                       {Left18("1次"), kBlue},
                                                                       {"    ", kWhite},
                                                                       {Right18("盈利交易次数:"), kBlack},
                                                                       {Left18("1次"), kBlue},
                                                                       {"  (占100.00%)\r\n", kRed}}));
    // With one trade the average profit equals the net profit, and one signal over a divisor of 1
    // gives 1.00.
    EXPECT_EQ(RunsOfLine(report, "平均利润:"), TwoPairs("平均利润:", "4570.48元", "年均信号数量:", "1.00次"));
    EXPECT_EQ(report.ShowResult(driver.get(), 0, 7, 1), -1) << "no result with id 7";
    EXPECT_EQ(report.ShowResult(nullptr, 0, -1, 1), -1);
}

TEST_F(ReportTest, FeesOverAZeroProfitAndTheProfitFactorBothWays) {
    RunHandCase();
    // A reference into the driver's own record, so the figures set in each case are the ones
    // ShowResult reads next. The fees stay at 709.52 from the run.
    TCaclOneStockResult& total = driver->GetSummary(-1)->TotalRecord();
    // The fee column divides 709.52 by the net profit: by 200 it is 3.55, by 400 it is 1.77 and by
    // 10 it is 70.95.
    const struct {
        double netProfit, gain, loss;
        const char* feesOverProfit;
        const char* factor;
    } cases[] = {
        // Profit 0: the fees themselves.
        {0, 100, -100, "709.52", "0.00"},
        // Loss not above 0: (P + Q) / (Q - P) = (300 - 100) / (300 + 100).
        {200, 300, -100, "3.55", "0.50"},
        // A positive loss figure: (Q - P) / (P + Q) = (300 - 100) / (100 + 300).
        {400, 300, 100, "1.77", "0.50"},
        // Both zero: 0 over a divisor of 1.
        {10, 0, 0, "70.95", "0.00"},
    };
    for (const auto& c : cases) {
        total.netProfit = c.netProfit;
        total.totalWin = c.gain;
        total.totalLoss = c.loss;
        report.ShowResult(driver.get(), -1, -1, 0);
        // Run 0 is the label and run 1 the value, which carries the line break because this label
        // stands alone on its line.
        EXPECT_EQ(RunsOfLine(report, "交易费/利润:").at(1).text, Left18(c.feesOverProfit) + "\r\n")
            << c.netProfit;
        EXPECT_EQ(RunsOfLine(report, "盈利系数:").at(1).text, Left18(c.factor) + "\r\n") << c.netProfit;
    }
}

TEST_F(ReportTest, CautionIsABlueHeadingAndARedWarning) {
    report.ShowCaution();
    // Comparing all runs of the control also proves that nothing else is on the page.
    EXPECT_EQ(systest_ui_testing::Runs(report),
              (std::vector<ColourRun>{{"------------------友情提示----------------------\r\n", kBlue},
                                      {"\t", kWhite},
                                      {"本测试结果仅供参考，风险自担！\r\n", kRed}}));
}

// Adds settings to the report fixture. Instruments and formula are members because the driver is
// given pointers to them, so they have to outlast the calls that write the page.
class ReportSettingsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Names count from 0 while codes count from 000001, so the first instrument is 平安银行0.
        for (int i = 0; i < 12; ++i) {
            StockUserInfo& info = stocks[i];
            info.code.market = 0x1201;
            std::snprintf(info.code.code, sizeof info.code.code + 1, "%06d", i + 1);
            std::snprintf(info.name, sizeof info.name, "%s%d", "平安银行", i);
        }
        params = std::make_unique<CExpression>();
        params->SetName("MA3");
        params->kind = FormulaKindIndicator;
        // The first argument is the parameter's current value, which the texts show as (5,10,20).
        params->AddParam("A", tradetest_testing::FormulaParameter(5, 1, 10, 1));
        params->AddParam("B", tradetest_testing::FormulaParameter(10, 1, 20, 1));
        params->AddParam("C", tradetest_testing::FormulaParameter(20, 1, 40, 1));
    }
    // perStock 1 writes no holding limits, and 0 selects the whole-market model, which does. With
    // buyAllSignalled 0 the page prints the limit of 3 per purchase instead of 全部买入.
    void UseStocks(int count, int perStock = 1) {
        TExchModel model;
        model.perStockModel = perStock;
        model.maxHeldStocks = 7;
        model.buyAllSignalled = 0;
        model.maxStocksPerBuy = 3;
        for (int i = 0; i < count; ++i)
            model.stocks.Add(&stocks[i]);
        driver->SetParam(model);
    }
    // Returns the rest of the first line containing the label. A label that is absent gives a
    // marker text, so absence can be compared like any value.
    std::string ValueOf(const std::string& label) {
        for (const std::string& line : Lines(report)) {
            const size_t at = line.find(label);
            if (at != std::string::npos)
                return line.substr(at + label.size());
        }
        return "<missing>";
    }

    StockUserInfo stocks[12] = {};
    std::unique_ptr<CExpression> params;
};

TEST_F(ReportSettingsTest, InstrumentsForcedClosesAndTheWholeMarket) {
    UseStocks(1);
    buy.excludeForcedClose = 1;
    driver->SetParam(buy);
    ExchValues().testStartDate = 20240102;
    ExchValues().testEndDate = 20240131;
    ASSERT_EQ(report.ShowSettings(driver.get(), 1, -1, nullptr), 1);
    // The capital follows the name because the instrument value ends in tabs, not in a line break.
    EXPECT_GBK_EQ("平安银行0\t\t初始投入：100000.00元", ValueOf("测试股票："));
    EXPECT_GBK_EQ("20240102-20240131\t\t不计强制平仓", ValueOf("测试时间："));
    EXPECT_GBK_EQ("日线", ValueOf("测试周期："));
    EXPECT_GBK_EQ("<missing>", ValueOf("采用全市场模型测试"));

    // Twelve instruments give a count instead of a name, and model 0 adds the section with the
    // limits.
    UseStocks(12, 0);
    buy.excludeForcedClose = 0;
    driver->SetParam(buy);
    report.ShowSettings(driver.get(), 1, -1, nullptr);
    EXPECT_GBK_EQ("共12支\t\t初始投入：100000.00元", ValueOf("测试股票："));
    EXPECT_GBK_EQ("20240102-20240131\t\t计强制平仓", ValueOf("测试时间："));
    EXPECT_EQ(RunsOfLine(report, "采用全市场模型测试").front().colour, kRed);
    EXPECT_GBK_EQ("7支", ValueOf("最大持有股票数："));
    EXPECT_GBK_EQ("3支", ValueOf("最大单次买入股票数："));
    EXPECT_EQ(report.ShowSettings(nullptr, 1, -1, nullptr), -1);
}

TEST_F(ReportSettingsTest, CloseOutRulesGoTwoToALine) {
    UseStocks(1);
    TExchSell all;
    // Only the switches are set; the periods and percentages in the expected texts are the values
    // a new TExchSell starts with.
    all.closeAfterEnabled = all.takeProfitEnabled = all.stopLossEnabled = 1;
    all.fallBackEnabled = all.sidewaysEnabled = 1;
    driver->SetParam(all);
    report.ShowSettings(driver.get(), 1, -1, nullptr);
    const std::vector<std::string> lines = Lines(report);
    // Finds the heading first, so the rule lines are checked relative to it and not to the number
    // of settings above.
    size_t rules = 0;
    while (lines[rules].find("平仓条件：(按照收盘价平仓)") == std::string::npos)
        ++rules;
    char first[128], second[128], third[128];
    // These use the page's own format, so the padding to 30 counts bytes on both sides. The fifth
    // rule stands alone, with an empty right half.
    std::snprintf(first, sizeof first, "\t%-30s%-s", "买入20周期平仓", "利润达到10%止赢");
    std::snprintf(second, sizeof second, "\t%-30s%-s", "亏损达到4%止损", "10周期内回落亏损达到4%平仓");
    std::snprintf(third, sizeof third, "\t%-30s%-s", "20周期内横盘，振幅低于4%平仓", "");
    EXPECT_GBK_EQ(first, lines.at(rules + 1));
    EXPECT_GBK_EQ(second, lines.at(rules + 2));
    EXPECT_GBK_EQ(third, lines.at(rules + 3));
    // The heading and its three rule lines end the page, since no parameter is chosen either.
    EXPECT_EQ(lines.size(), rules + 4) << "nothing follows in the single-instrument model";
}

TEST_F(ReportSettingsTest, OptimisedParametersShowAsDashesAndTheirRanges) {
    UseStocks(1);
    TExchExp exp;
    exp.formula = params.get();
    driver->SetParam(exp);
    TExchOptimize optimize;
    ASSERT_EQ(optimize.InitFromFormula(params.get(), false), 1);
    // 'y' marks A and C as chosen. B is not, so its value 10 stays between the two dashes.
    optimize.selected[0] = optimize.selected[2] = 'y';
    // 3 to 7 by 1 makes five values and 10 to 30 by 10 makes three, so the page must announce 5 x
    // 3 = 15 runs.
    tradetest_testing::SetStepping(optimize.ranges[0], 3, 7, 1);
    tradetest_testing::SetStepping(optimize.ranges[2], 10, 30, 10);
    // ShowSettings gets a null optimize below and therefore reads these ranges from the driver.
    driver->SetParam(optimize);
    report.ShowSettings(driver.get(), 1, -1, nullptr);
    EXPECT_GBK_EQ("技术指标-MA3(-,10,-)", ValueOf("测试方法："));
    EXPECT_EQ(RunsOfLine(report, "系统将对以下参数进行优化"),
              (std::vector<ColourRun>{
                  {"系统将对以下参数进行优化:( 优化次数", kRed}, {"15", kBlue}, {")\r\n", kRed}}));
    EXPECT_GBK_EQ(" 3.00--7.00 )，步长：1.00", ValueOf("\t A：范围("));
    EXPECT_GBK_EQ(" 10.00--30.00 )，步长：10.00", ValueOf("\t C：范围("));
    // Mode 0 without a result of that id: the formula's own values.
    report.ShowSettings(driver.get(), 0, 3, nullptr);
    EXPECT_GBK_EQ("技术指标-MA3(5,10,20)", ValueOf("测试方法："));
}

// A single parameter is first and last at once, so its dash needs both the opening and the closing
// bracket.
TEST_F(ReportSettingsTest, AnOptimisedParameterAloneKeepsBothBrackets) {
    CExpression lone;
    lone.SetName("ONE");
    lone.kind = FormulaKindIndicator;
    lone.AddParam("N", tradetest_testing::FormulaParameter(5, 1, 10, 1));
    TExchExp exp;
    exp.formula = &lone;
    driver->SetParam(exp);
    TExchOptimize optimize;
    ASSERT_EQ(optimize.InitFromFormula(&lone, false), 1);
    optimize.selected[0] = 'y';
    EXPECT_EQ(std::string(ExchOptimizeText(*driver, optimize, 1, -1)), "(-)");
    // With nothing chosen the plain parameter text comes back, even in mode 1.
    optimize.selected[0] = 'n';
    EXPECT_EQ(std::string(ExchOptimizeText(*driver, optimize, 1, -1)), "(5)");
}

TEST_F(ReportSettingsTest, BuyConditionTexts) {
    UseStocks(1);
    TExchExp exp;
    exp.formula = params.get();
    driver->SetParam(exp);
    // operand1 is the limit for the greater-than kind but the number of periods for the two
    // stay-then-cross kinds, where operand2 names the line crossed. Kind 9 drops method and line
    // altogether; 11 adds no comparison, so the text stops after the line name.
    const struct {
        BYTE kind;
        const char* text;
    } cases[] = {
        {kBuyGreater, "技术指标-MA3(5,10,20)指标线:MA大于5"},
        {kBuyBetween, "技术指标-MA3(5,10,20)指标线:MA介于"},
        {kBuyStayThenCrossAbove, "技术指标-MA3(5,10,20)指标线:MA维持5周期后上穿MB"},
        {kBuyStayThenCrossBelow, "技术指标-MA3(5,10,20)指标线:MA保持5周期后下破MB"},
        {9, "公式中定义的买入条件"},
        {11, "技术指标-MA3(5,10,20)指标线:MA"},
    };
    for (const auto& c : cases) {
        TExchBuy rule;
        rule.lineName = "MA";
        rule.compare.kind = c.kind;
        rule.compare.operand1 = "5";
        rule.compare.operand2 = "MB";
        EXPECT_GBK_EQ(c.text, ExchBuyText(driver->Formula(), rule)) << int(c.kind);
    }
    // The driver's formula is this same object, so changing its kind shows in driver->Formula()
    // without another SetParam. For a system formula a default rule is enough to get the buy text.
    params->kind = FormulaKindSystem;
    TExchBuy rule;
    EXPECT_GBK_EQ("交易系统-MA3(5,10,20) 公式定义的买入条件", ExchBuyText(driver->Formula(), rule));
    EXPECT_GBK_EQ("公式中定义的卖出条件", ExchSellText(driver->Formula()));
}

// TipWordAt is static and takes the line as text, so neither a window nor a fixture is needed.
TEST(ReportTipWordTest, TheWordAroundTheCharacter) {
    // Indexes count characters, not bytes: ten blanks are 0 to 9, the four-character label is 10
    // to 13 and the colon is 14. For abc the highest index accepted is 3, one past the last
    // letter, so 9 gives nothing.
    const struct {
        const char* line;
        int index;
        const char* word;
    } cases[] = {
        {"          年回报率:76.89%", 12, "年回报率"},
        {"          年回报率:76.89%", 14, "年回报率"}, // on the colon: the word before it
        {"          年回报率:76.89%", 3, ""},
        {"  平均盈利/平均亏损:1.00", 4, "平均盈利/平均亏损"},
        {"  平均盈利/平均亏损:1.00", 8, "平均亏损"}, // "/" is taken forwards only
        {"abc", 9, ""},
    };
    for (const auto& c : cases)
        EXPECT_GBK_EQ(c.word, CRichEditCtrlResult::TipWordAt(c.line, c.index)) << c.line << " " << c.index;
}

TEST_F(ReportTest, HoveringALabelShowsItsTipFromTheTipFile) {
    RunHandCase();
    report.ShowResult(driver.get(), -1, -1, 0);
    report.EnableTips();
    ASSERT_NE(report.Tip(), nullptr);
    const CString path = CRichEditCtrlResult::TipFilePath();
    // Hovers the middle of the first character of the label.
    const auto hover = [&](const char* label) {
        const std::string text = systest_ui_testing::WholeText(report);
        const size_t at = text.find(label);
        // The search gives a byte offset, while GetCharPos takes a character index. The loop walks
        // the bytes before the label and counts each two-byte character once.
        long character = 0;
        for (size_t i = 0; i < at; ++character)
            i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
        const CPoint point = report.GetCharPos(character) + CPoint(3, 5);
        // SendMessage returns after the handler has run, so the tip can be checked straight away.
        report.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    };
    // The file has no entry for this label yet, so the lookup comes back empty and the tip stays
    // hidden.
    hover("年回报率:");
    EXPECT_FALSE(report.Tip()->IsWindowVisible()) << "no key, no tip";
    EXPECT_TRUE(report.Tip()->Text().IsEmpty());

    // The key is the word without its colon, as TipWordAt cuts it.
    ASSERT_TRUE(::WritePrivateProfileString("设置", "年回报率", "净利润率按年折算%s%n", path));
    // The same spot again: the new entry is found without enabling the tips anew.
    hover("年回报率:");
    EXPECT_GBK_EQ("年回报率", report.Tip()->Title());
    // The percent sequences must arrive unchanged, which shows that the text is not used as a
    // format string.
    EXPECT_GBK_EQ("净利润率按年折算%s%n", report.Tip()->Text()) << "the text is shown as it stands";
}

} // namespace
