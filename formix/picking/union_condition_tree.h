#pragma once
// What the two windows that edit a combined condition's tree share: a condition row taken out of
// its group together with its record.
#include "common/formula/selection_conditions.h"

#include "platform/controls/tree_view.h"

// Removes the condition row item under the group row parent from the tree, and its record from the
// group, which owns and deletes it.
void RemoveConditionRow(CTreeCtrl& tree, HTREEITEM item, HTREEITEM parent);
