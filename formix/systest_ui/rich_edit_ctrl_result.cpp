/*
 * Writes the pages of a trading-system test into a coloured rich edit and explains the words under
 * the mouse. Each page is built by clearing the control, appending lines from top to bottom and
 * moving the caret back to the start. ShowResult picks one record and hands it to the summary or
 * the detail page, which format figures already calculated and work out a few averages and ratios.
 * Tips go a separate way: once EnableTips has made the window, a mouse move finds the word under
 * the pointer and looks it up in an INI file.
 */
#include "formix/systest_ui/rich_edit_ctrl_result.h"

#include "common/config/user_path.h"
#include "common/controls/data_tip.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/exch_report_texts.h"
#include "platform/base/profile.h"
#include "platform/window/message_map.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Bounds both the bytes read from a line and the tip text with its terminator.
constexpr int kTipLineLimit = 1024;
constexpr POINT kTipOffset{30, 5};
constexpr LPCSTR kTipSection = "设置";
constexpr int kYearBars = 250;

// Output longer than 511 bytes is cut but still terminated. The arguments are not type checked, so
// each must match its specifier and strings go in as char pointers.
CString Printed(LPCSTR format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Guards a divisor: over 0 trades, a quotient becomes the numerator itself.
double OneWhenZero(double value) {
    return value == 0 ? 1 : value;
}

// Bytes 0x80 and above lead a two-byte character.
bool IsLeadByte(unsigned char byte) {
    return byte >= 0x80;
}

bool IsWordAscii(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

BEGIN_MESSAGE_MAP(CRichEditCtrlResult, CRichEditCtrlEx)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CRichEditCtrlResult::CRichEditCtrlResult() = default;

CRichEditCtrlResult::~CRichEditCtrlResult() {
    // The window is destroyed while the object behind it still exists; m_tip frees that object
    // after this body.
    if (m_tip && m_tip->m_hWnd)
        m_tip->DestroyWindow();
}

CString CRichEditCtrlResult::TipFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "EXCHTIP.INI";
}

void CRichEditCtrlResult::EnableTips() {
    if (m_tip)
        return;
    auto tip = std::make_unique<CUODataTip>();
    // m_tip is set only when the window was created, so after a failure it stays null and a later
    // call can try again.
    if (tip->Create(this, 0))
        m_tip = std::move(tip);
}

int CRichEditCtrlResult::ShowSettings(CExchCalcMain* calc, int mode, int resultId,
                                      const TExchOptimize* optimize) {
    // Returning before Clear() leaves the page already shown in place.
    if (!calc)
        return -1;
    Clear();
    const TExchExp& exp = calc->Formula();
    const TExchBuy& buy = calc->Buy();
    const TExchModel& model = calc->Model();
    const ExchEngineValues& values = ExchValues();
    // Ranges passed in take precedence over the calculation's, both for the parameter text and for
    // the list at the end.
    const TExchOptimize& ranges = optimize ? *optimize : calc->Optimize();
    const auto line = [this](LPCSTR label, const CString& value) {
        AppendText(label, kReportLabelColour);
        AppendLine(value, kReportValueColour);
    };
    const auto indented = [&](LPCSTR label, const CString& value) {
        AppendText("\t", kReportSpacingColour);
        line(label, value);
    };
    AppendLine("                           系统测试设定", kReportLabelColour);
    line("测试方法：", exp.KindName() + "-" + (exp.formula ? exp.formula->GetName() : CString()) +
                           ExchOptimizeText(*calc, ranges, mode, resultId));
    line("测试时间：", Printed("%d-%d\t\t", values.testStartDate, values.testEndDate) +
                           (buy.excludeForcedClose ? "不计强制平仓" : "计强制平仓"));
    line("测试周期：", PeriodNameFromCode(exp.period));
    // This value ends in tabs without a line break, so the starting capital follows on the same
    // line. The name needs exactly one instrument with a non-null entry; otherwise the count is
    // shown, even 0.
    AppendText("测试股票：", kReportLabelColour);
    if (model.stocks.GetSize() == 1 && model.stocks[0])
        AppendText(ExchStockName(model.stocks[0]->name) + "\t\t", kReportValueColour);
    else
        AppendText(Printed("共%d支\t\t", static_cast<int>(model.stocks.GetSize())), kReportValueColour);
    line("初始投入：", Printed("%.2f元", model.initialCapital));
    line("买入条件：", ExchBuyText(exp, buy));
    CString how = "在本周期按照收盘价";
    // Modes 1 to 3 read amount as a percentage, a sum of money or a number of shares; other modes
    // ignore it. With amount 50, mode 1 writes 使用50%资金买入.
    switch (buy.amountMode) {
    case 1:
        how += Printed("使用%.f%%资金买入", buy.amount);
        break;
    case 2:
        how += Printed("投入%.2f元购买", buy.amount);
        break;
    case 3:
        how += Printed("买入%.f股", buy.amount);
        break;
    default:
        how += "使用全部资金买入";
        break;
    }
    indented("  当条件满足时：", how);
    CString repeat;
    // An unknown mode leaves the text empty, but its label is still written.
    switch (buy.repeatMode) {
    case 0:
        repeat = "不再买入";
        break;
    case 1:
        repeat = "与上一信号等同买入";
        break;
    case 2:
        repeat = Printed("较前一信号减少%.2f%%买入", buy.repeatPercent);
        break;
    case 3:
        repeat = Printed("较前一信号增加%.2f%%买入", buy.repeatPercent);
        break;
    default:
        break;
    }
    if (buy.repeatMode != 0 && buy.ignoreRepeats == 1)
        repeat += "," + Printed("忽略%d周期内的连续信号", buy.ignorePeriods);
    indented("出现连续信号时：", repeat);
    line("卖出条件：", ExchSellText(exp));
    AppendLine("平仓条件：(按照收盘价平仓)", kReportLabelColour);
    const std::vector<CString> rules = ExchCloseOutTexts(calc->Sell());
    // Two rules share a line, the first padded to 30 bytes. Five active rules give three lines,
    // the last with an empty right half.
    for (size_t i = 0; i < rules.size(); i += 2) {
        AppendText("\t", kReportSpacingColour);
        const CString second = i + 1 < rules.size() ? rules[i + 1] : CString();
        AppendLine(Printed("%-30s%-s", rules[i].GetString(), second.GetString()), kReportValueColour);
    }
    if (model.perStockModel == 0) {
        AppendText("\r\n", kReportSpacingColour);
        AppendLine("采用全市场模型测试", kReportHeadingColour);
        indented("最大持有股票数：", Printed("%d支", model.maxHeldStocks));
        indented("最大单次买入股票数：",
                 model.buyAllSignalled == 1 ? CString("全部买入") : Printed("%d支", model.maxStocksPerBuy));
    }
    if (ranges.SelectedCount() > 0) {
        AppendText("\r\n", kReportSpacingColour);
        AppendText("系统将对以下参数进行优化:( 优化次数", kReportHeadingColour);
        // The count multiplies the values of the chosen ranges: 3 to 7 by 1 has five, 10 to 30 by
        // 10 has three, so 15 runs.
        AppendText(Printed("%lld", static_cast<long long>(ExchCombinationCount(ranges))), kReportValueColour);
        AppendLine(")", kReportHeadingColour);
        // k counts chosen parameters, not all of them: with the first and third chosen, k = 1 is
        // the third.
        for (int k = 0; k < ranges.SelectedCount(); ++k) {
            const TExchOptimizeRange* range = ranges.SelectedRange(k);
            AppendText("\t", kReportSpacingColour);
            AppendLine(Printed(" %s：范围( %.2f--%.2f )，步长：%.2f", range->name, range->minValue,
                               range->maxValue, range->step),
                       kReportValueColour);
        }
    }
    SetSel(0, 0);
    return 1;
}

int CRichEditCtrlResult::ShowResult(CExchCalcMain* calc, int row, int resultId, int summary) {
    // A null calculation and an unknown resultId leave the same way, with the old page untouched.
    TCaclAllStockResult* total = calc ? calc->GetSummary(resultId) : nullptr;
    if (!total)
        return -1;
    Clear();
    // The total stands in for a row outside the list, such as -1, and for a null entry, so record
    // always points somewhere.
    const TCaclOneStockResult* record = &total->TotalRecord();
    if (row >= 0 && row < total->stockResults.GetSize() && total->stockResults[row])
        record = total->stockResults[row];
    if (summary)
        ShowSummaryPage(*record);
    else
        ShowDetailPage(*record);
    SetSel(0, 0);
    LineScroll(-GetFirstVisibleLine());
    return 1;
}

void CRichEditCtrlResult::AppendInstrumentLine(const TCaclOneStockResult& record) {
    // Bytes 2 to 5 of the code tell the records apart: any non-zero one means a single instrument,
    // shown by its code, and all zero means a total, shown by its instrument count.
    char tail[4];
    std::memcpy(tail, record.code.code + 2, sizeof tail);
    const bool oneInstrument = tail[0] || tail[1] || tail[2] || tail[3];
    // The explicit length copies the code without relying on a terminator.
    const CString value =
        oneInstrument ? CString(record.code.code, 6) : Printed("共%d支", record.StockCount());
    AppendPair(Printed("%s:", "测试股票"), value, kReportLabelColour, kReportValueColour, TRUE);
}

void CRichEditCtrlResult::AppendBlankLine() {
    AppendText("\r\n", kReportSpacingColour);
}

void CRichEditCtrlResult::ShowSummaryPage(const TCaclOneStockResult& r) {
    const auto pair = [this](LPCSTR label1, const CString& value1, LPCSTR label2, const CString& value2) {
        AppendTwoPairs(Printed("%s:", label1), value1, Printed("%s:", label2), value2, kReportLabelColour,
                       kReportValueColour, TRUE);
    };
    AppendLine("------------------------------系统测试摘要-----------------------------------",
               kReportHeadingColour);
    AppendInstrumentLine(r);
    pair("年回报率", Printed("%.2f%%", r.annualReturn), "年均交易次数", Printed("%.2f次", r.tradesPerYear));
    pair("胜率", Printed("%.2f%%", r.winRate), "成功率", Printed("%.2f%%", r.successRate));
    // Calendar years from yyyymmdd dates: 20211201 to 20240105 gives 2024 - 2021 = 3. Dates within
    // one year give 0, which OneWhenZero turns into 1.
    const int years = r.endDate / 10000 - r.startDate / 10000;
    pair("平均利润", Printed("%.2f元", r.netProfit / OneWhenZero(r.tradeCount)), "年均信号数量",
         Printed("%.2f次", r.signalCount / OneWhenZero(years)));
    pair("最大单次盈利", Printed("%.2f元", r.maxWin), "最大单次亏损", Printed("%.2f元", r.maxLoss));
    // The line break is held back so that the winning share can follow in red on the same line.
    AppendTwoPairs(Printed("%s:", "交易次数"), Printed("%d次", r.tradeCount), Printed("%s:", "盈利交易次数"),
                   Printed("%d次", r.winCount), kReportLabelColour, kReportValueColour, FALSE);
    AppendLine(Printed("  (占%.2f%%)", r.winCount * 100.0 / OneWhenZero(r.tradeCount)), kReportHeadingColour);
}

void CRichEditCtrlResult::ShowDetailPage(const TCaclOneStockResult& r) {
    const auto two = [this](LPCSTR label1, const CString& value1, LPCSTR label2, const CString& value2) {
        AppendTwoPairs(label1, value1, label2, value2, kReportLabelColour, kReportValueColour, TRUE);
    };
    const auto one = [this](LPCSTR label, const CString& value) {
        AppendPair(label, value, kReportLabelColour, kReportValueColour, TRUE);
    };
    // With no trades of its kind, an average divides by 1 and shows the total.
    const double averageWin = r.totalWin / OneWhenZero(r.winCount);
    const double averageLoss = r.totalLoss / OneWhenZero(r.lossCount);
    const double gain = r.totalWin;
    const double loss = r.totalLoss;
    // Both branches give (win - |loss|) / (win + |loss|), whichever sign totalLoss has. 300 and
    // -100 take the second: (-100 + 300) / (300 + 100) = 0.50; 300 and 100 take the first with the
    // same result.
    const double profitFactor =
        loss > 0 ? (gain - loss) / OneWhenZero(loss + gain) : (loss + gain) / OneWhenZero(gain - loss);
    // Years are counted in bars here, so 500 bars are 2. One bar is already 0.004, which means the
    // 0.001 test catches a count of 0 and then divides by 1.
    double years = r.periodCount / static_cast<double>(kYearBars);
    if (std::fabs(years) < 0.001)
        years = 1;
    AppendLine("------------------------------系统测试详细结果-----------------------------------",
               kReportHeadingColour);
    AppendInstrumentLine(r);
    two("净利润:", Printed("%.2f元", r.netProfit), "净利润率:", Printed("%.2f%%", r.profitRate));
    two("总盈利:", Printed("%.2f元", r.totalWin), "总亏损:", Printed("%.2f元", r.totalLoss));
    AppendBlankLine();
    two("交易次数:", Printed("%d次", r.tradeCount), "胜率:", Printed("%.2f%%", r.winRate));
    two("年均交易次数:", Printed("%.2f次", r.tradesPerYear),
        "盈利/亏损交易次数:", Printed("%d/%d", r.winCount, r.lossCount));
    AppendBlankLine();
    two("最大单次盈利:", Printed("%.2f元", r.maxWin), "最大单次亏损:", Printed("%.2f元", r.maxLoss));
    two("平均盈利:", Printed("%.2f元", averageWin), "平均亏损:", Printed("%.2f元", averageLoss));
    // fabs drops the sign a loss may carry; with an average loss of 0 the ratio shows the average
    // win itself.
    two("平均利润:", Printed("%.2f元", r.netProfit / OneWhenZero(r.tradeCount)),
        "平均盈利/平均亏损:", Printed("%.2f", std::fabs(averageWin / OneWhenZero(averageLoss))));
    AppendBlankLine();
    two("最大连续盈利次数:", Printed("%d次", r.maxWinStreak),
        "最大连续亏损次数:", Printed("%d次", r.maxLossStreak));
    one("交易平均周期数:", Printed("%.2f", r.avgPeriods));
    two("盈利交易平均周期:", Printed("%.2f", r.avgWinPeriods),
        "亏损交易平均周期:", Printed("%.2f", r.avgLossPeriods));
    one("盈利系数:", Printed("%.2f", profitFactor));
    AppendBlankLine();
    two("最大浮动盈利:", Printed("%.2f元", r.maxFloatProfit),
        "最大浮动亏损:", Printed("%.2f元", r.maxFloatLoss));
    one("最大浮动盈亏差:", Printed("%.2f", r.maxFloatProfit - r.maxFloatLoss));
    AppendBlankLine();
    two("总投入:", Printed("%.2f元", r.totalInvestment),
        "有效投入:", Printed("%.2f元", r.effectiveInvestment));
    two("年回报率:", Printed("%.2f%%", r.annualReturn),
        "年有效回报率:", Printed("%.2f%%", r.effectiveAnnualReturn));
    two("简单买入持有回报:", Printed("%.2f%%", r.buyHoldReturn),
        "买入持有年回报率:", Printed("%.2f%%", r.buyHoldAnnualReturn));
    AppendBlankLine();
    two("总交易额:", Printed("%.2f元", r.turnover), "交易费:", Printed("%.2f元", r.commission));
    // A losing run gives a negative ratio, and a profit of exactly 0 shows the fee itself.
    one("交易费/利润:", Printed("%.2f", r.commission / OneWhenZero(r.netProfit)));
    AppendBlankLine();
    two("测试时间:", Printed("%d-%d", r.startDate, r.endDate), "测试周期数:", Printed("%d", r.periodCount));
    two("平均仓位:", Printed("%.2f%%", r.avgPosition), "最大仓位:", Printed("%.2f%%", r.maxPosition));
    two("平均持仓量:", Printed("%.2f股", r.avgVolume), "最大持仓量:", Printed("%.2f股", r.maxVolume));
    AppendBlankLine();
    AppendLine("------------------------------买入信号统计-----------------------------------",
               kReportHeadingColour);
    AppendLine("(统计所有买入信号点情况，不考虑交易测试中资金及策略造成的信号删除问题)", kReportLabelColour);
    one("成功率:", Printed("%.2f%%", r.successRate));
    // signalCount is floating point, hence the format without decimals. The yearly figure uses the
    // bar-based years above, not the calendar years of the summary page.
    two("信号数量:", Printed("%.0f", r.signalCount),
        "年均信号数量:", Printed("%.2f次/年", r.signalCount / years));
    two("五日获利概率:", Printed("%.2f%%", r.win5Rate), "十日获利概率:", Printed("%.2f%%", r.win10Rate));
    two("二十日获利概率:", Printed("%.2f%%", r.win20Rate),
        "目标周期获利概率:", Printed("%.2f%%", r.winTargetRate));
}

int CRichEditCtrlResult::ShowCaution() {
    Clear();
    AppendLine("------------------友情提示----------------------", kReportValueColour);
    AppendText("\t", kReportSpacingColour);
    AppendLine("本测试结果仅供参考，风险自担！", kReportHeadingColour);
    SetSel(0, 0);
    return 1;
}

// Works in characters, as the control counts, and turns them into bytes through starts. The word
// grows left and right from index, so an index on the colon after a label, or just past the end of
// the line, still yields the word before it.
CString CRichEditCtrlResult::TipWordAt(const CString& line, int index) {
    // Byte offsets of every character, and one past the last.
    std::vector<int> starts;
    const int length = line.GetLength();
    for (int at = 0; at < length;) {
        starts.push_back(at);
        // A lead byte with nothing after it counts as one byte, so no offset runs past the end.
        at += IsLeadByte(static_cast<unsigned char>(line[at])) && at + 1 < length ? 2 : 1;
    }
    const int count = static_cast<int>(starts.size());
    // The extra entry gives the last character a width and lets index equal count.
    starts.push_back(length);
    if (index < 0 || index > count)
        return CString();
    // Every two-byte character belongs to a word, full-width punctuation included. The slash
    // counts only going forwards: in 平均盈利/平均亏损 a start in the first half takes both halves, one in
    // the second half takes just that half.
    const auto isWord = [&](int i, bool forwards) {
        const char first = line[starts[static_cast<size_t>(i)]];
        if (starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)] == 2)
            return true;
        return IsWordAscii(first) || (forwards && first == '/');
    };
    int begin = index;
    while (begin > 0 && isWord(begin - 1, false))
        --begin;
    int end = index;
    while (end < count && isWord(end, true))
        ++end;
    return line.Mid(starts[static_cast<size_t>(begin)],
                    starts[static_cast<size_t>(end)] - starts[static_cast<size_t>(begin)]);
}

void CRichEditCtrlResult::OnMouseMove(UINT nFlags, CPoint point) {
    // No tip is looked up while a button is held, as in a selection drag; Default() still passes
    // the message to the control.
    if (!(nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && m_tip && m_tip->m_hWnd)
        ShowTipAt(point);
    Default();
}

void CRichEditCtrlResult::ShowTipAt(CPoint point) {
    // CharFromPos counts from the start of the whole text, so the line's first index is subtracted
    // below to get a position within the line.
    const int character = CharFromPos(point);
    const int lineNumber = static_cast<int>(LineFromChar(character));
    const int first = LineIndex(lineNumber);
    char text[kTipLineLimit + 1] = {};
    const int read = GetLine(lineNumber, text, kTipLineLimit);
    const CString line(text, std::max(0, std::min(read, kTipLineLimit)));
    const CString word = TipWordAt(line, character - first);
    char tip[kTipLineLimit] = {};
    // A missing key falls back to the empty default. The lookup happens at each move over a word,
    // so a key added meanwhile is found on the next move.
    if (!word.IsEmpty())
        ::GetPrivateProfileString(kTipSection, word, "", tip, sizeof tip, TipFilePath());
    // Hiding here also removes the tip of a label the mouse has just left.
    if (!tip[0]) {
        m_tip->HideTip();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    m_tip->ShowTip(screen.x + kTipOffset.x, screen.y + kTipOffset.y, word, tip, this, kTipAnchored);
}
