/*
 * Turns a test's formula, buy, sell and optimisation settings into the texts shown to the user,
 * and counts the runs of an optimisation. The functions keep no state and only read what they are
 * given. The parameter text is handled as a plain string: it is split at its commas, some elements
 * are replaced, and it is joined again with its brackets still attached to the outer elements.
 */
#include "formix/systest_ui/exch_report_texts.h"

#include "common/formula/formula_definition.h"
#include "common/stock/fixed_text.h"
#include "common/tradetest/exch_optimize.h"
#include "common/tradetest/exch_settings.h"
#include "formix/systest/exch_calc_main.h"

#include <cstring>
#include <limits>

namespace {

// The elements of "(a,b,c)" as split at ",": "(a", "b", "c)".
std::vector<CString> SplitAtCommas(const CString& text) {
    // The brackets stay on the first and last elements, so JoinWithCommas restores the text
    // exactly. An empty text gives one empty element.
    std::vector<CString> parts;
    int start = 0;
    for (int comma = text.Find(',', start); comma >= 0; comma = text.Find(',', start)) {
        parts.push_back(text.Mid(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.Mid(start));
    return parts;
}

CString JoinWithCommas(const std::vector<CString>& parts) {
    CString text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? "," : "") + parts[i];
    return text;
}

// A lone element keeps both brackets.
CString HiddenElement(size_t index, size_t count) {
    // Tested first, because a lone element is both first and last.
    if (count == 1)
        return "(-)";
    if (index == 0)
        return "(-";
    return index + 1 == count ? "-)" : "-";
}

// Between gives only its word, without the bounds, and the two stay-then-cross kinds use both
// operands. An unlisted kind adds nothing.
CString CompareText(const TExchBuy& buy) {
    const CString first = buy.compare.operand1;
    switch (buy.compare.kind) {
    case kBuyGreater:
        return "大于" + first;
    case kBuyLess:
        return "小于" + first;
    case kBuyEqual:
        return "等于" + first;
    case kBuyBetween:
        return "介于";
    case kBuyCrossAbove:
        return "上穿" + first;
    case kBuyCrossBelow:
        return "下破" + first;
    case kBuyStayThenCrossAbove:
        return "维持" + first + "周期后上穿" + buy.compare.operand2;
    case kBuyStayThenCrossBelow:
        return "保持" + first + "周期后下破" + buy.compare.operand2;
    default:
        return CString();
    }
}

} // namespace

// Mode 0 shows the values one result was run with; other modes put "-" for each optimised
// parameter. With the second of "(5,10,20)" selected, the text is "(5,-,20)".
CString ExchOptimizeText(CExchCalcMain& calc, const TExchOptimize& optimize, int mode, int resultId) {
    const CString formulaText = calc.Formula().ParameterText();
    if (optimize.SelectedCount() == 0)
        return formulaText;
    if (mode == 0) {
        const TExchCaclResult* result = calc.GetResult(resultId);
        // An unknown result id falls back to the formula's own parameters.
        return result ? result->ValuesText() : formulaText;
    }
    std::vector<CString> parts = SplitAtCommas(formulaText);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Element i stands for parameter i, so the parameter text must hold one element per
        // parameter, in order.
        if (optimize.IsSelected(static_cast<int>(i)))
            parts[i] = HiddenElement(i, parts.size());
    }
    return JoinWithCommas(parts);
}

CString ExchBuyText(const TExchExp& exp, const TExchBuy& buy) {
    const BYTE kind = buy.compare.kind;
    // These kinds are answered before exp is read, so the formula plays no part in them.
    if (kind >= 8 && kind <= 10)
        return "公式中定义的买入条件";
    CString text =
        exp.KindName() + "-" + (exp.formula ? exp.formula->GetName() : CString()) + exp.ParameterText();
    // A system formula carries its own buy signals, so no line name or comparison is added.
    if (exp.formula && exp.formula->GetType() == FormulaKindSystem)
        return text + " 公式定义的买入条件";
    return text + "指标线:" + buy.lineName + CompareText(buy);
}

CString ExchSellText(const TExchExp& exp) {
    return exp.formula && exp.formula->GetType() == FormulaKindSystem ? "公式中定义的卖出条件" : "无卖出条件";
}

// One text per enabled rule, in a fixed order; with none enabled the list is empty. %.f prints no
// decimals, so 12.6 shows as 13, and %% prints one percent sign.
std::vector<CString> ExchCloseOutTexts(const TExchSell& sell) {
    std::vector<CString> texts;
    CString text;
    if (sell.closeAfterEnabled) {
        text.Format("买入%.f周期平仓", sell.closeAfterPeriods);
        texts.push_back(text);
    }
    if (sell.takeProfitEnabled) {
        text.Format("利润达到%.f%%止赢", sell.takeProfitPercent);
        texts.push_back(text);
    }
    if (sell.stopLossEnabled) {
        text.Format("亏损达到%.f%%止损", sell.stopLossPercent);
        texts.push_back(text);
    }
    if (sell.fallBackEnabled) {
        text.Format("%d周期内回落亏损达到%d%%平仓", sell.fallBackPeriods, sell.fallBackPercent);
        texts.push_back(text);
    }
    if (sell.sidewaysEnabled) {
        text.Format("%d周期内横盘，振幅低于%d%%平仓", sell.sidewaysPeriods, sell.sidewaysPercent);
        texts.push_back(text);
    }
    return texts;
}

int64_t ExchCombinationCount(const TExchOptimize& optimize) {
    if (!optimize.IsValid() || optimize.SelectedCount() == 0)
        return 0;
    int64_t product = 1;
    for (int k = 0; k < optimize.SelectedCount(); ++k) {
        const TExchOptimizeRange* range = optimize.SelectedRange(k);
        // A missing range or one without values makes the whole count 0. The check also keeps zero
        // out of the division below.
        const int64_t values = range ? range->StepCount() : 0;
        if (values <= 0)
            return 0;
        // Dividing first finds the overflow without causing it. With three ranges of 1000000001
        // values the third step would overflow, and the largest int64_t is returned.
        if (product > std::numeric_limits<int64_t>::max() / values)
            return std::numeric_limits<int64_t>::max();
        product *= values;
    }
    return product;
}

// Taking the array by reference keeps its length, so sizeof is 64; with a pointer it would be the
// pointer's size.
CString ExchStockName(const char (&name)[64]) {
    return FixedFieldText(name, sizeof name);
}
