#pragma once
// The controls in which the picking windows and the formula data browser edit one condition: the
// period, the indicator line or field, the comparison and its two values. Every such window has them
// under the same ids; this fills them and reads a condition back from them.
#include "common/formula/selection_conditions.h"

#include "platform/controls/combo_box.h"

#include <initializer_list>

class CExpression;

// The entry standing for an indicator without named lines; stored as an empty line name.
constexpr char kFirstLineEntry[] = "第1条指标线";
// The comparison "介于", the only one with a second value among the six listed.
constexpr int kBetweenCompare = 3;
// The field lists offer only the first four comparisons.
constexpr int kFieldCompareCount = 4;
constexpr int kAllCompareKinds = 6;
// The field selected when a field list is filled.
constexpr WORD kFirstSelectedField = 11151;
// The groups of the program's field dictionary the field lists show.
constexpr LPCSTR kFinanceFieldGroups[] = {"股本数据", "财务数据"};

// The ids those controls have in every such window, with their labels.
struct ConditionControlIds {
    static constexpr int kLineLabel = 1812;
    static constexpr int kLineList = 1351;
    static constexpr int kMeetLabel = 7016;
    static constexpr int kCompareList = 1465;
    static constexpr int kFirstValue = 1258;
    static constexpr int kMiddleLabel = 1805;
    static constexpr int kSecondValue = 1278;
    static constexpr int kBetweenLabel = 7015;
};

class ConditionEditor {
public:
    // periods: null for a window without a period list; its conditions keep their period.
    ConditionEditor(CComboBox* periods, CComboBox& lines, CComboBox& compares, CComboBox& firstValues,
                    CComboBox& secondValues);

    // The formula becomes the condition's, with every comparison offered; a condition, a trading
    // system or a coloured K-line (kinds 2, 4, 8) is compared with its own signal (8, 9, 10).
    void TakeFormula(SingleSelCondition& condition, CExpression* formula);
    // The first count comparison names, the first selected.
    void FillCompares(int count);
    // The output lines of the formula as the shared formula table compiled it; "第1条指标线" for none
    // or one unnamed line; the last selected.
    void FillLines(CExpression* formula);
    // The fields of the groups, each with its id as item data (a few ids left out), then, when asked,
    // a separator and the quote fields; 11151 selected.
    void FillFields(bool withQuoteFields);
    // Both value lists emptied; then every line but the selected one is offered as a value, to the
    // first list too unless told otherwise (a line compared with another line of its formula).
    void OfferOtherLines(bool toFirstValues);
    void SelectPeriod(int code);
    // The edited period, line (a field's id in decimal), comparison and values into the condition;
    // kinds 2, 4 and 8 keep no line and no values.
    void ReadInto(SingleSelCondition& condition) const;

private:
    CComboBox* m_periods;
    CComboBox& m_lines;
    CComboBox& m_compares;
    CComboBox& m_firstValues;
    CComboBox& m_secondValues;
};
