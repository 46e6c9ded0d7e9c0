/*
 * Turns selection conditions into Chinese display lines and maps period codes to names and back. A
 * picking request goes to the single or the combined description; the combined one numbers its
 * groups and uses the single one for the conditions inside them. A condition's line is put
 * together from the period name, the formula's parameter values and the comparison text, depending
 * on its type. The parameter values come from the global formula table, so they appear only while
 * that table is set. The name arrays are indexed by comparison kind and by period code less one,
 * which makes their order part of the meaning.
 */
#include "common/formula/condition_texts.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstdlib>

namespace {

constexpr LPCSTR kCompareKindNames[] = {"大于", "小于", "等于", "介于", "上穿", "下破"};
constexpr int kCompareKindCount = 6;
constexpr LPCSTR kPeriodNames[kConditionPeriodCount] = {
    "1分钟线", "5分钟线", "15分钟线", "30分钟线", "60分钟线", "日线", "周线", "月线", "多日线"};

// Kinds 6 and 7 say what they compare in their own text and carry no list name.
LPCSTR CompareKindName(BYTE kind) {
    return kind < kCompareKindCount ? kCompareKindNames[kind] : "";
}

// The parameters of the named formula of the kind, "(12,26,9)", or empty.
CString ConditionParamText(const CString& formulaName, BYTE kind) {
    CValue* found = nullptr;
    CMapVariabile* formulas = GetGlobalTable(kFormulaTable);
    // A missing table, an unknown formula and one without parameter values all give an empty text,
    // so the line never shows empty brackets.
    if (!formulas || !LookupFormula(formulas, formulaName, kind, found) || !found)
        return CString();
    const CString values = CExpression::ParamValuesText(found->GetExpression());
    if (values.IsEmpty())
        return CString();
    CString text;
    text.Format("(%s)", values.GetString());
    return text;
}

} // namespace

void FillPeriodNames(HWND combo) {
    if (!combo || !IsWindow(combo))
        return;
    for (LPCSTR name : kPeriodNames)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

const LPCSTR* GetCompareKindNames(int& count) {
    count = kCompareKindCount;
    return kCompareKindNames;
}

int PeriodCodeFromName(LPCSTR name) {
    const CString text(name ? name : "");
    for (int i = 0; i < kConditionPeriodCount; ++i) {
        // Position i holds code i + 1: the weekly name at position 6 gives 7.
        if (text.CompareNoCase(kPeriodNames[i]) == 0)
            return i + 1;
    }
    return kConditionDayPeriod;
}

CString PeriodNameFromCode(int code, int* index) {
    const bool known = code >= 1 && code <= kConditionPeriodCount;
    if (index)
        *index = known ? code - 1 : -1;
    return known ? CString(kPeriodNames[code - 1]) : CString();
}

CString DescribeCompare(const SelCompare* record) {
    CString text;
    if (!record)
        return text;
    const CString first = TrimTrailingZeros(record->operand1);
    const CString second = TrimTrailingZeros(record->operand2);
    const LPCSTR kindName = CompareKindName(record->kind);
    switch (record->kind) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
        text.Format("%s%s", kindName, first.GetString());
        break;
    case 3:
        text.Format("%s%s与%s之间", kindName, first.GetString(), second.GetString());
        break;
    case 6:
        // operand1 is a number of periods here, so the raw text goes through atoi and not through
        // the trimmed form: 3.9 gives 3, and text that does not start with a number gives 0.
        text.Format("%s%i周期后上穿%s", kindName, std::atoi(record->operand1), second.GetString());
        break;
    case 7:
        text.Format("%s%i周期后下破%s", kindName, std::atoi(record->operand1), second.GetString());
        break;
    default:
        break;
    }
    return text;
}

CString SingleSelCondition::DescribeCondition(LPCSTR prefix) const {
    CString text;
    const CString compareText = DescribeCompare(&compare);
    // Handled before the prefix check, so this type has a line even with a null prefix. It shows
    // neither period nor parameters.
    if (type == 18) {
        text.Format("%s:[%s]%s", formulaName.GetString(), lineName.GetString(), compareText.GetString());
        return text;
    }
    if (type != 1 && type != 2 && type != 4 && type != 8)
        return text;
    if (!prefix)
        return text;
    const CString periodName = PeriodNameFromCode(period);
    // Only types 1, 2, 4 and 8 get this far, so the cast to BYTE loses nothing.
    const CString paramText = ConditionParamText(formulaName, static_cast<BYTE>(type));
    // Only type 1 names an output line and adds the comparison; for the other three the line ends
    // after the parameters, whatever compare holds.
    if (type == 1) {
        text.Format("[%s]%s:%s%s指标线%s%s", periodName.GetString(), prefix, formulaName.GetString(),
                    paramText.GetString(), lineName.GetString(), compareText.GetString());
    } else {
        text.Format("[%s]%s:%s%s", periodName.GetString(), prefix, formulaName.GetString(),
                    paramText.GetString());
    }
    return text;
}

LPCSTR ConditionKindName(LONG type) {
    switch (type) {
    case 1:
        return "技术指标";
    case 2:
        return "条件选股";
    case 4:
        return "交易系统";
    case 8:
        return "五彩Ｋ线";
    default:
        return nullptr;
    }
}

CString DescribeSelCondition(const SingleSelCondition* condition) {
    return condition ? condition->DescribeCondition(ConditionKindName(condition->type)) : CString();
}

CString DescribeUnionCondition(const UnionSelCondition* condition) {
    CString text;
    if (!condition)
        return text;
    int groupNumber = 0;
    for (INT_PTR g = 0; g < condition->subs.GetSize(); ++g) {
        const UnionSelConditionSub* sub = condition->subs[g];
        if (!sub)
            continue;
        // Counted after the null check, so a skipped entry leaves no gap: if the first entry is
        // null, the second is group 1. Conditions inside a group are numbered the same way.
        ++groupNumber;
        CString line;
        line.Format("%i.%s\r\n", groupNumber, sub->name.GetString());
        text += line;
        int conditionNumber = 0;
        for (INT_PTR c = 0; c < sub->conditions.GetSize(); ++c) {
            if (!sub->conditions[c])
                continue;
            line.Format("%i.%i%s\r\n", groupNumber, ++conditionNumber,
                        DescribeSelCondition(sub->conditions[c]).GetString());
            text += line;
        }
    }
    return text;
}

CString DescribePickCondition(const StockPickRequest& request) {
    // The single bit is tested first, so it wins when both bits are set; with neither, the text is
    // empty.
    if (request.options & PickSingleCondition)
        return DescribeSelCondition(request.single);
    return request.options & PickCombinedCondition ? DescribeUnionCondition(request.combined) : CString();
}
