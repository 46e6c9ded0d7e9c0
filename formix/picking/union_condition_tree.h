#pragma once
// What the two windows that edit a combined condition's tree share: a condition row added under its
// group row, changed in the formula data browser, and taken out of its group together with its record.
#include "common/formula/selection_conditions.h"

#include "platform/controls/tree_view.h"

class CWnd;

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
