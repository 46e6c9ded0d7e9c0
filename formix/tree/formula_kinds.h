#pragma once
// The formula kinds as the trees show them: each kind's title is the text of its root item and the
// name of its formula files, compared without regard to letter case.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

constexpr BYTE kKindRecycleBin = 16;
constexpr BYTE kKindCombinedCondition = 17;

constexpr char kTitleIndicators[] = "技术指标";
constexpr char kTitleConditions[] = "条件选股";
constexpr char kTitleSystems[] = "交易系统";
constexpr char kTitleColorKLines[] = "五彩Ｋ线";
constexpr char kTitleRecycleBin[] = "回收站";
constexpr char kTitleCombinedConditions[] = "组合条件";
// The user's own group of each kind, kept in a file of its own.
constexpr char kUserDefinedGroup[] = "自定义";

// The kind value of a title; 0 for a title that names no kind.
BYTE KindOfTitle(LPCSTR title);
// The title of a kind value; empty for a value without one.
CString TitleOfKind(BYTE kind);
// The four kinds that have formula files, in the order of the manager's tabs.
constexpr BYTE kFileKinds[] = {1, 2, 4, 8};

// The tree image of a formula of the kind.
int GetKindImage(BYTE kind);

// How an item shows a formula: the name, or the name, a separator and the description. Loaded
// formulas are separated by two blanks, those the editor saved and listed ones by a hyphen.
constexpr char kLoadedItemSeparator[] = "  ";
constexpr char kListedItemSeparator[] = "-";
CString NameWithDescription(const CString& name, const CString& description, LPCSTR separator);
