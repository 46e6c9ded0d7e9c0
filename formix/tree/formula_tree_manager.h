#pragma once
// What the formula trees need of the window that owns the kind trees: the manager lives above this
// folder and installs itself in the trees it owns.
#include "platform/base/win_types.h"

class CExpression;
class CImageList;
class CTreeCtrlFormula;
struct CTreeGroup;
class CWnd;
struct FormulaItemRecord;

class IFormulaTreeManager {
public:
    // The kind tree whose title equals the text (letter case ignored), or null.
    virtual CTreeCtrlFormula* FindTreeByTitle(LPCSTR title) = 0;
    // Takes a formula handed over from another tree into the formula map and the kind's tree.
    virtual void AddDroppedFormula(FormulaItemRecord& record, int flags) = 0;
    // The manager's window: it hears of a tree's selections and of "新建公式".
    virtual CWnd* ManagerWindow() = 0;
    // Left and Right with Ctrl switch the manager's tabs; 1 when the key was taken.
    virtual int SwitchTabByKey(UINT virtualKey) = 0;
    // Fills again the trees made for other windows, after the groups changed.
    virtual void RefreshEmbeddedTrees() = 0;
    // Asked before an item goes to the recycle bin (stage 0) and before a formula's item is released
    // for good (stage 1, which also takes the formula out of the formula map): the formula's password
    // is asked when it has one. kRemovalCancelled stops the deletion. A manager without an editor
    // lets every removal go.
    virtual LRESULT ConfirmRemoval(WPARAM /*stage*/, CTreeGroup* /*data*/) { return 0; }
    // The pictures of the kind trees' items, or null.
    virtual CImageList* TreeImages() { return nullptr; }
    // The ticks of check-box trees (unchecked, checked, partly checked), or null.
    virtual CImageList* CheckBoxImages() { return nullptr; }
    // Shows the text under the title in the manager's notes window; a manager without one shows nothing.
    virtual void ShowNotesText(LPCSTR /*text*/, LPCSTR /*title*/) {}
    // A formula chosen in another window: the notes window, when it is shown, takes its notes.
    virtual void RefreshShownNotes(CExpression* /*formula*/) {}

protected:
    ~IFormulaTreeManager() = default;
};

// The manager of the process, installed by it while its window lives, for trees that other windows
// fill from the kind trees; null while there is none.
void SetFormulaTreeManager(IFormulaTreeManager* manager);
IFormulaTreeManager* FormulaTreeManager();
