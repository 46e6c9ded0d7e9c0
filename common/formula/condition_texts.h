#pragma once
// The one-line descriptions of stock-picking conditions, and the period list they are chosen from.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct SelCompare;
class SingleSelCondition;
class UnionSelCondition;
struct StockPickRequest;

constexpr int kConditionPeriodCount = 9;
// The period code of day bars, the answer for a name that is not in the list.
constexpr int kConditionDayPeriod = 6;

// Adds the nine period names in order to a drop-down list; nothing without a window.
void FillPeriodNames(HWND combo);
// "大于" to "下破"; count becomes 6.
const LPCSTR* GetCompareKindNames(int& count);
// The code (1 to 9) of the first name equal to the text regardless of case; day bars otherwise.
int PeriodCodeFromName(LPCSTR name);
// The name of codes 1 to 9 and its list index; an empty text and index -1 for any other code.
CString PeriodNameFromCode(int code, int* index = nullptr);
// The comparison as the user reads it, operands without trailing zeros; empty for an unknown kind.
CString DescribeCompare(const SelCompare* record);
// The name of a condition's kind that leads its line in lists: "技术指标", "条件选股", "交易系统" and
// "五彩Ｋ线" for kinds 1, 2, 4 and 8; null for every other kind.
LPCSTR ConditionKindName(LONG type);
// A single condition's line led by its kind's name; empty for a null condition.
CString DescribeSelCondition(const SingleSelCondition* condition);
// Every group of a combined condition, "%i." with its name, then each of its conditions as "%i.%i"
// with its line, each line ended by CR LF; empty for a null condition.
CString DescribeUnionCondition(const UnionSelCondition* condition);
// The condition a picking request evaluates, single or combined, as above.
CString DescribePickCondition(const StockPickRequest& request);
