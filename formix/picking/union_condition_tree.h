#pragma once
// What the two windows that edit a combined condition's tree share: group rows at the root, named
// and pictured by their joiner; a condition row added under its group row, changed in the formula data
// browser, and taken out of its group together with its record.
#include "common/formula/selection_conditions.h"

#include "platform/controls/tree_view.h"

class CWnd;

// The names of a group by its joiner: all of its conditions must hold, or any one of them.
inline constexpr char kAllHoldText[] = "下列条件同时成立";
inline constexpr char kAnyHoldsText[] = "下列条件之一成立";

// Adds a group, named so, all of whose conditions must hold, to the condition, which owns it.
UnionSelConditionSub* AddAllHoldGroup(UnionSelCondition& condition);
// Appends a root row for the group: its name and the picture of its joiner.
HTREEITEM InsertGroupRow(CTreeCtrl& tree, UnionSelConditionSub* group);
// Appends the group's row and under it a row for each of its conditions, expanded.
HTREEITEM InsertGroupRows(CTreeCtrl& tree, UnionSelConditionSub* group);
// Shows the group row's name and the picture of its joiner again after either changed.
void RefreshGroupRow(CTreeCtrl& tree, HTREEITEM groupItem, const UnionSelConditionSub& group);
// The group row of a row: its parent for a condition row, itself for a group row (or none).
HTREEITEM GroupRowOf(const CTreeCtrl& tree, HTREEITEM item);
// The group a group row stands for; none without a row.
UnionSelConditionSub* GroupOfRow(const CTreeCtrl& tree, HTREEITEM groupItem);

// Appends a row for the condition (its description, the picture of its kind) under the group row,
// which is expanded.
HTREEITEM InsertConditionRow(CTreeCtrl& tree, HTREEITEM groupItem, SingleSelCondition* condition);
// Runs the formula data browser over the asking window on a copy of the row's condition; on OK the
// record takes the edited condition and the row its new description. True when it was changed.
bool EditConditionRow(CWnd* asking, CTreeCtrl& tree, HTREEITEM item);
// Runs the browser on an empty condition; on OK the group row gets a new condition row. True then.
bool AddBrowsedConditionRow(CWnd* asking, CTreeCtrl& tree, HTREEITEM groupItem);
// Removes the condition row item under the group row parent from the tree, and its record from the
// group, which owns and deletes it.
void RemoveConditionRow(CTreeCtrl& tree, HTREEITEM item, HTREEITEM parent);
