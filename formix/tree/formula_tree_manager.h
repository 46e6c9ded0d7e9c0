#pragma once
// What the formula trees need of the window that owns the kind trees: the manager lives above this
// folder and installs itself in the trees it owns.
#include "platform/base/win_types.h"

class CTreeCtrlFormula;
struct FormulaItemRecord;

class IFormulaTreeManager {
public:
    // The kind tree whose title equals the text (letter case ignored), or null.
    virtual CTreeCtrlFormula* FindTreeByTitle(LPCSTR title) = 0;
    // Takes a formula handed over from another tree into the formula map and the kind's tree.
    virtual void AddDroppedFormula(FormulaItemRecord& record, int flags) = 0;

protected:
    ~IFormulaTreeManager() = default;
};
