#pragma once
// Field conditions (kind 18) keep a field id as decimal text in their line name; the picking windows
// show them with the field's name from the program's field dictionary instead.
#include "common/formula/selection_conditions.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

constexpr LONG kFieldConditionKind = 18;
// The group of the dictionary that the field lists end with, after a separator.
constexpr char kQuoteFieldGroup[] = "股票行情字段";

// The id a line name holds: decimal digits only, within the range of field ids; false otherwise.
bool ParseFieldId(const CString& lineName, WORD& id);
// The display name of the id in "股本数据", then "财务数据" (a hit in the second wins); empty
// when neither holds it or the text is no field id.
CString FieldNameOfLine(const CString& lineName);
// A condition's line as the picking windows list it: led by its kind's name, a field condition
// with the field's name.
CString DescribePickingCondition(const SingleSelCondition* condition);
// Each group and its conditions, numbered, as the picking window shows a combined condition.
CString DescribePickingUnion(const UnionSelCondition* condition);
