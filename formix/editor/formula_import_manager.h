#pragma once
// What the import and export dialog needs of the formula manager, which lives above this folder:
// its kind trees to copy from and to hand imported formulas to, and the
// conversion of another program's formula records; its tree pictures come through its tree side.
#include "platform/base/win_types.h"

class CMapVariabile;
class CTreeCtrlFormula;
class IFormulaTreeManager;
struct TavExpress;

class IFormulaImportManager {
public:
    virtual IFormulaTreeManager* TreeManager() = 0;
    // Every kind tree copied into the target tree.
    virtual int CopyTreesInto(CTreeCtrlFormula* target, int options) = 0;
    // One foreign record as a formula of the import map and an item of the tree.
    virtual void ImportForeignFormula(CMapVariabile* importMap, WORD policy, TavExpress* record,
                                      CTreeCtrlFormula* tree) = 0;

protected:
    ~IFormulaImportManager() = default;
};
