#pragma once
// What the formula edit dialog needs of the manager that owns it: the manager lives above this
// folder, hands itself to the dialog it makes, and takes back the keyboard when the dialog closes.
#include "platform/base/win_types.h"

class CExpression;
class CFormulaEditDialogBase;
class CTreeCtrlFormula;
class CWnd;

class IFormulaEditManager {
public:
    // The manager's tree of the formula kind, or null.
    virtual CTreeCtrlFormula* FindTreeByKind(BYTE kind) = 0;
    // Brings the tab of the tree to the front.
    virtual void ShowTree(CTreeCtrlFormula* tree, BOOL show) = 0;
    // Fills the dialog's group list from the formula's tree (the current tree without a formula) and
    // shows the dialog.
    virtual void FillGroupList(CFormulaEditDialogBase* dialog, CExpression* formula) = 0;
    // The manager's buttons and trees usable again once the dialog is closed.
    virtual void EnableEditing() = 0;
    virtual void SaveAllTrees() = 0;
    // Every kind tree copied into the target tree.
    virtual int CopyTreesInto(CTreeCtrlFormula* target, int options) = 0;
    // Activates the manager when it is shown and is not the caller, else the main program's window.
    virtual void ActivateManagerOrHost(CWnd* caller) = 0;

protected:
    ~IFormulaEditManager() = default;
};
