#include "common/tradetest/exch_settings.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/stock/fixed_text.h"
#include "common/tradetest/exch_values.h"
#include "platform/base/archive.h"

#include <algorithm>
#include <cstring>

void TExchHead::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << kind;
    else
        ar >> kind;
}

void TExchExp::Assign(const TExchExp& other) {
    kind = other.kind;
    formula = other.formula;
    period = other.period;
    readOption = other.readOption;
}

void TExchExp::StoreFormula(CArchive& ar) const {
    CString name;
    BYTE formulaKind = 0;
    if (formula) {
        name = formula->GetName();
        formulaKind = formula->GetType();
    }
    ar << name << formulaKind << readOption << period;
}

void TExchExp::LoadFormula(CArchive& ar, CMapVariabile* table) {
    CString name;
    BYTE formulaKind = 0;
    ar >> name >> formulaKind >> readOption >> period;
    name.MakeUpper();
    formula = nullptr;
    CValue* found = nullptr;
    if (table && !name.IsEmpty() && LookupFormula(table, name, formulaKind, found) && found)
        formula = found->GetExpression();
}

CString TExchExp::KindName() const {
    switch (formula ? formula->GetType() : 0) {
    case FormulaKindIndicator:
        return "技术指标";
    case FormulaKindCondition:
        return "条件选股";
    case FormulaKindSystem:
        return "交易系统";
    case FormulaKindColorKLine:
        return "五彩Ｋ线";
    default:
        return CString();
    }
}

CString TrimmedNumberText(double value) {
    CString text;
    text.Format("%.2f", value);
    if (text.Find('.') < 0)
        return text;
    int length = text.GetLength();
    while (length > 0 && text[length - 1] == '0')
        --length;
    if (length > 0 && text[length - 1] == '.')
        --length;
    return text.Left(length);
}

CString BracketedNumbersText(const double* values, int count) {
    CString text = "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ",";
        text += TrimmedNumberText(values[i]);
    }
    return text + ")";
}

bool ReadFormulaParameters(CExpression* formula, CArray<double, double>& values) {
    values.RemoveAll();
    CMapVariabile* params = formula ? formula->GetParamMap() : nullptr;
    if (!params)
        return false;
    for (INT_PTR i = 0; i < params->GetOrderCount(); ++i) {
        CValue* param = params->GetOrderAt(i);
        values.Add(param ? param->GetValue(nullptr) : 0.0);
    }
    return true;
}

CString TExchExp::ParameterText() const {
    CArray<double, double> values;
    if (!ReadFormulaParameters(formula, values))
        return CString();
    return BracketedNumbersText(values.GetData(), static_cast<int>(values.GetSize()));
}

void TExchModel::Assign(const TExchModel& other) {
    kind = other.kind;
    perStockModel = other.perStockModel;
    maxHeldStocks = other.maxHeldStocks;
    buyAllSignalled = other.buyAllSignalled;
    maxStocksPerBuy = other.maxStocksPerBuy;
    modelOption1 = other.modelOption1;
    modelOption2 = other.modelOption2;
    condition.CopyFrom(&other.condition);
    initialCapital = other.initialCapital;
    findStock = other.findStock;
    stocks.RemoveAll();
    for (INT_PTR i = 0; i < other.stocks.GetSize(); ++i)
        stocks.Add(other.stocks[i]);
}

void TExchModel::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << perStockModel << maxHeldStocks << buyAllSignalled << maxStocksPerBuy << modelOption1
           << modelOption2 << initialCapital;
        condition.Serialize(ar);
        int stored = 0;
        for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
            stored += stocks[i] ? 1 : 0;
        ar << stored;
        for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
            if (!stocks[i])
                continue;
            ar << CodeInfoToText(&stocks[i]->code) << stocks[i]->code.market;
        }
        ar << ExchValues().commissionRate;
        return;
    }
    ar >> perStockModel >> maxHeldStocks >> buyAllSignalled >> maxStocksPerBuy >> modelOption1 >>
        modelOption2 >> initialCapital;
    condition.Serialize(ar);
    int stored = 0;
    ar >> stored;
    // Entries are appended as they are read: a count larger than the stream ends in the archive's
    // exception, never in an allocation sized by the count.
    for (int i = 0; i < stored; ++i) {
        CString codeText;
        CodeInfo code = {};
        ar >> codeText >> code.market;
        SetFixedFieldText(code.code, sizeof(code.code), codeText);
        stocks.Add(findStock ? findStock(&code) : nullptr);
    }
    ar >> ExchValues().commissionRate;
}

TExchBuy::TExchBuy() : TExchHead(kExchKindBuy) {
    compare.kind = 0;
    compare.operand1 = "5";
    compare.operand2 = "5";
}

void TExchBuy::Assign(const TExchBuy& other) {
    kind = other.kind;
    barCount = other.barCount;
    excludeForcedClose = other.excludeForcedClose;
    lineName = other.lineName;
    compare.Assign(&other.compare);
    amountMode = other.amountMode;
    amount = other.amount;
    repeatMode = other.repeatMode;
    repeatPercent = other.repeatPercent;
    ignoreRepeats = other.ignoreRepeats;
    ignorePeriods = other.ignorePeriods;
}

void TExchBuy::Serialize(CArchive& ar) {
    ExchEngineValues& values = ExchValues();
    if (ar.IsStoring()) {
        ar << barCount << values.testStartDate << values.testEndDate << excludeForcedClose << lineName;
        compare.Serialize(ar);
        ar << amountMode << amount << repeatMode << repeatPercent << ignoreRepeats << ignorePeriods;
        return;
    }
    ar >> barCount >> values.testStartDate >> values.testEndDate >> excludeForcedClose >> lineName;
    compare.Serialize(ar);
    ar >> amountMode >> amount >> repeatMode >> repeatPercent >> ignoreRepeats >> ignorePeriods;
}

void TExchBuy::TakeFormulaLine(CExpression* formulaToTake, LPCSTR defaultName) {
    compare.kind = 0;
    compare.operand1 = "5";
    compare.operand2 = "5";
    CExpression* source = formulaToTake;
    CValue* found = nullptr;
    if (formulaToTake &&
        LookupFormula(GetGlobalTable(kFormulaTable), formulaToTake->GetName(), formulaToTake->GetType(),
                      found) &&
        found && found->GetExpression())
        source = found->GetExpression();
    CString firstLine;
    if (source) {
        CString paramText;
        CFormulaDrawParamArray lines;
        if (FormulaDrawParamBuilder(source, paramText, lines) > 0 && lines[0])
            firstLine = lines[0]->name;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            delete lines[i];
    }
    lineName = firstLine.IsEmpty() ? CString(defaultName ? defaultName : "") : firstLine;
}

void TExchSell::Assign(const TExchSell& other) {
    kind = other.kind;
    closeAfterEnabled = other.closeAfterEnabled;
    takeProfitEnabled = other.takeProfitEnabled;
    stopLossEnabled = other.stopLossEnabled;
    fallBackEnabled = other.fallBackEnabled;
    sidewaysEnabled = other.sidewaysEnabled;
    closeAfterPeriods = other.closeAfterPeriods;
    takeProfitPercent = other.takeProfitPercent;
    stopLossPercent = other.stopLossPercent;
    fallBackPercent = other.fallBackPercent;
    sidewaysPercent = other.sidewaysPercent;
    fallBackPeriods = other.fallBackPeriods;
    sidewaysPeriods = other.sidewaysPeriods;
}

void TExchSell::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << closeAfterEnabled << takeProfitEnabled << stopLossEnabled << fallBackEnabled << sidewaysEnabled
           << closeAfterPeriods << takeProfitPercent << stopLossPercent << fallBackPercent << sidewaysPercent
           << fallBackPeriods << sidewaysPeriods;
        return;
    }
    ar >> closeAfterEnabled >> takeProfitEnabled >> stopLossEnabled >> fallBackEnabled >> sidewaysEnabled >>
        closeAfterPeriods >> takeProfitPercent >> stopLossPercent >> fallBackPercent >> sidewaysPercent >>
        fallBackPeriods >> sidewaysPeriods;
}
