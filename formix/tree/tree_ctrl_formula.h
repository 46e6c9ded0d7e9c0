#pragma once
// The tree in which the library shows formulas: a root per formula kind and the recycle bin, groups
// below the roots and formulas below the groups. Each formula item keeps its formula registered in
// the formula map (the shared one, or the tree's own for the check-box tree of import and export).
// The tree owns the data of its items; the values belong to the maps.
#include "formix/tree/tree_drop_target.h"
#include "formix/tree/tree_group.h"

#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/tree_view.h"

#include <memory>
#include <vector>

class CArchive;
class CExpValue;
class CExpression;
class CFunExpresion;
class CMapVariabile;
class IFormulaTreeManager;
struct FormulaItemRecord;

// The tree's role.
constexpr int kTreeModePlain = 0;
constexpr int kTreeModeFunctions = 1;
constexpr int kTreeModeManager = 2;
constexpr int kTreeModeEmbedded = 3;
constexpr int kTreeModeTextChooser = 4;
constexpr int kTreeModeFormulaChooser = 5;
constexpr int kTreeModeCheckBoxes = 6;
constexpr int kTreeModeConditions = 7;

// Options of loading: mark every loaded formula as one that is not saved again.
constexpr int kLoadMarkNotStored = 0x8000;
// Flags of InsertFormulaItem: show the item bold when the shared map holds a formula of its name.
constexpr int kInsertBoldWhenMapped = 0x10;

// The root of the instruments picked by fundamentals or quotes, and its kind.
constexpr char kCurrentPickingRoot[] = "当前<基本面/行情>选股";
constexpr BYTE kCurrentPickingKind = 18;

// Images of the items the tree makes.
constexpr int kImageRecordRoot = 27;
constexpr int kImageCurrentPickingRoot = 3;
constexpr int kImageRecordGroup = 28;
constexpr int kImageNewGroup = 2;
constexpr int kImageEditedFormula = 1;
constexpr int kImageFunction = 4;

// A formula the user marked as frequently used (engine flag).
constexpr DWORD kFrequentFormula = 1;

// Flags of MoveFormulaToGroup: expand the group afterwards.
constexpr int kMoveExpandGroup = 2;

// What the tree tells other windows (wParam, lParam as each sender describes).
// An item was chosen, or in a function list a function was selected or is to be inserted.
constexpr UINT kTreeItemChosen = WM_USER + 103;
// The selection changed, or a formula is to be opened for editing.
constexpr UINT kTreeSelectionNotice = WM_USER + 104;
// The command id the manager's "新建公式" button has; the tree sends it as WM_COMMAND.
constexpr UINT kNewFormulaCommand = 1069;
// wParam codes of kTreeSelectionNotice.
constexpr WPARAM kSelectionOpenFormula = 2;
constexpr WPARAM kSelectionOther = 7;
constexpr WPARAM kSelectionConditionFormula = 0x800000;
constexpr WPARAM kSelectionCombinedCondition = 0x8000000;

// "Compile Drag Data" codes between the trees and the main program's window.
constexpr WPARAM kDragApplyFormula = 4098;    // apply the formula; to a tree: select its item
constexpr WPARAM kDragFormulaOut = 4100;      // a formula dropped on a window
constexpr WPARAM kDragItemTextOut = 4104;     // a root, group or text-only formula dropped on a window
constexpr WPARAM kDragChoosingFormula = 4109; // sent before kDragApplyFormula for a chosen formula
// Stages of IFormulaTreeManager::ConfirmRemoval, and its answer when the user gave no password.
constexpr WPARAM kRemovalToRecycleBin = 0;
constexpr WPARAM kRemovalForGood = 1;
constexpr LRESULT kRemovalCancelled = 2;

// A formula whose text, not the formula, is handed out when it is dragged out.
constexpr DWORD kFormulaDraggedAsText = 0x20000000;

// The record a function list hands the insertion window: where the caret goes inside the call.
struct FunctionCallInsert {
    WORD caret;
    const char* callTemplate;
};

// The commands of the tree's context menu.
enum FormulaTreeCommand : UINT {
    kCmdFrequentFormula = 32771,
    kCmdNewGroup = 32776,
    kCmdExpand = 32777,
    kCmdCollapse = 32778,
    kCmdNewFormula = 32779,
    kCmdDeleteFormula = 32780,
    kCmdModifyFormula = 32781,
    kCmdDeleteGroup = 32782,
    kCmdDeleteCombination = 32783,
};

class CTreeCtrlFormula : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeCtrlFormula)
public:
    explicit CTreeCtrlFormula(LPCSTR title = "");
    ~CTreeCtrlFormula() override;

    // A tree shown inside another window: sunken, and with a manager its images and its commands.
    void ShowWithManager(IFormulaTreeManager* manager);

    // Filling.
    // Clears the tree and loads the kind's formula files (falling back to the formula map), then
    // makes sure the kind's root and the recycle bin exist and selects the first root.
    void LoadKind(CMapVariabile* formulaMap, LPCSTR title, BYTE kind);
    HTREEITEM FillFromFormulaMap(LPCSTR title, BYTE kind, int rootImage);
    // One stored record below the parent: the root, the group, or the formula item (0 when the record
    // is skipped). The record's loaded value is taken over.
    HTREEITEM AddItemRecord(HTREEITEM parent, FormulaItemRecord& record, int options, CWnd* owner);
    HTREEITEM InsertFormulaItem(LPCSTR rootTitle, BYTE kind, LPCSTR groupName, CExpValue* value,
                                HTREEITEM parent, int flags);
    // Frees all item data, then deletes every item (in an embedded tree only the kind roots).
    void ClearKindRoots();
    // After the editor saved a new formula: shown below the selected item's group.
    HTREEITEM AddFormulaToCurrentGroup(LPCSTR name, CExpValue* value);
    // After the editor saved a formula: its item (inserted below the group when missing) shows the
    // map's value of that name and kind.
    HTREEITEM UpdateFormulaItem(LPCSTR name, BYTE kind, HTREEITEM group, CMapVariabile* map);
    // A built-in function below a group below a root; the item carries the function.
    HTREEITEM InsertFunctionItem(LPCSTR rootTitle, LPCSTR groupName, CFunExpresion* function, HTREEITEM parent);
    // "当前<基本面/行情>选股" (18) or "组合条件" (17) as a root whose data carries the kind.
    HTREEITEM InsertSpecialRoot(BYTE kind);
    // The group of that name below the tree's own root, made when missing.
    HTREEITEM FindOrAddGroup(LPCSTR name);
    // Re-inserts the formula below the group (the given group item, else the named one), selects it.
    HTREEITEM MoveFormulaToGroup(HTREEITEM formulaItem, HTREEITEM groupItem, LPCSTR groupName, int flags);

    // Finding.
    HTREEITEM FindRoot(LPCSTR title) const;
    HTREEITEM FindGroup(LPCSTR name, HTREEITEM root) const;
    HTREEITEM FindFormulaItem(LPCSTR name, HTREEITEM item) const;
    CTreeGroup* FindItemData(CExpression* formula, BOOL select);
    // Selects the first item showing the formula (any formula when none is given).
    CTreeGroup* SelectFormula(CExpression* formula);
    // The top-level items (or the siblings from start) and, below an item whose first child is a
    // group, those groups, recursively; the recycle bin is skipped. With warn, a match is reported.
    HTREEITEM FindGroupByName(LPCSTR name, BOOL warn, HTREEITEM start = nullptr);
    // The kind roots present (bits 1, 2, 4, 8); 18 and 17 when the current-picking and combined
    // condition roots exist.
    int GetRootKinds(int& currentPicking, int& combined) const;
    BOOL HasTitle(LPCSTR text) const;
    BYTE GetKind() const;
    BOOL IsInKindRoot(HTREEITEM item) const;
    // Null in a function list, whose items carry a function.
    CTreeGroup* GetTreeGroup(HTREEITEM item) const;
    // A function list's built-in function of the item, or null.
    CFunExpresion* GetFunction(HTREEITEM item) const;
    // 0 unchecked, 1 checked, 2 partly checked.
    int GetCheckState(HTREEITEM item) const;

    // Copies, check boxes and the hand-over to the manager.
    void CopyFrom(CTreeCtrlFormula* source, int options, int secondFilter);
    void CopyChildrenFrom(CTreeCtrlFormula* source, HTREEITEM sourceItem, FormulaItemRecord& record,
                          HTREEITEM parent, int options, int secondFilter);
    HTREEITEM AddCopiedItem(HTREEITEM parent, FormulaItemRecord& record, int options, int secondFilter,
                            bool bold = false);
    void SetCheckState(HTREEITEM item, int image);
    void ToggleCheck(HTREEITEM item);
    void SetSubtreeCheck(HTREEITEM item, int image);
    void UpdateParentCheck(HTREEITEM firstChild);
    // 1 when the item may be chosen: no protected formula, or its password was given.
    int AskPassword(HTREEITEM item);
    int FindConflict(int flags);
    void TransferToManager(IFormulaTreeManager* manager, int options, BOOL checkAllFirst);
    void TransferChildren(IFormulaTreeManager* manager, HTREEITEM parent, BYTE kind, int options);
    void RemoveEmptyRoots();

    // Choosing an item: double click, or Enter outside an embedded tree.
    void ActivateItem();

    // Dragging.
    // Copies the item with its text, images, state, data and children below the new parent (sorted)
    // and selects the copy; the children's old items go, the caller deletes the item itself.
    HTREEITEM MoveItemTree(HTREEITEM item, HTREEITEM newParent);

    // Deleting.
    // Into the recycle bin, or for good; kind roots, the recycle bin and the combined-condition root
    // stay. false when the item stays (a password was not given).
    bool DeleteFormulaItem(HTREEITEM item, bool toRecycleBin);
    // Frees the item's data; a formula also goes from the formula map (asked first with ask) unless
    // an item outside the recycle bin still shows it. false when the password was not given.
    bool ReleaseItemData(HTREEITEM item, bool ask);
    bool IsReferencedOutsideRecycleBin(CTreeGroup* data) const;
    bool IsInRecycleBin(HTREEITEM item) const;

    // Formula files.
    // mode 1 loads, 0 saves; 1 on success. An empty path is the kind's system file.
    int SerializeFiles(int mode, LPCSTR path, IFormulaTreeManager* manager, int options);
    int SerializeOneFile(int mode, LPCSTR path, IFormulaTreeManager* manager, int options,
                         CTreeCtrlFormula* target);
    int MigrateFiles(int mode, LPCSTR path, IFormulaTreeManager* manager, int options);
    int Save() { return SerializeFiles(0, "", nullptr, 0); }
    // Writes the records of the pass (0 system file, 1 user-defined file), adding their number to count.
    virtual void WriteItems(CArchive& ar, int& count, int userDefinedPass);

    int m_mode = kTreeModePlain;
    CMapVariabile* m_ownFormulaMap = nullptr;
    CString m_kindFileName;
    IFormulaTreeManager* m_manager = nullptr;
    CString m_title;
    // 1: the tree has no user-defined file.
    int m_singleFile = -1;
    // A function list's owners: the window showing a function's help and the one inserting its call.
    CWnd* m_functionHelpWnd = nullptr;
    CWnd* m_functionInsertWnd = nullptr;
    // A chooser's edit box, which takes the focus back on Escape.
    CWnd* m_chooserEdit = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnDragDataMessage(WPARAM code, LPARAM formula);
    afx_msg void OnExpandCommand();
    afx_msg void OnCollapseCommand();
    afx_msg void OnNewFormulaCommand();
    afx_msg void OnModifyFormulaCommand();
    afx_msg void OnFrequentFormulaCommand();
    afx_msg void OnNewGroupCommand();
    afx_msg void OnDeleteFormulaCommand();
    afx_msg void OnDeleteGroupCommand();
    afx_msg void OnDeleteCombinationCommand();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The context menu's items for the selected item in this mode.
    void ShowContextMenu(CPoint screen);
    // The window that hears of selections and commands: the grandparent of a condition tree, else
    // the manager's.
    CWnd* SelectionListener() const;
    void NotifySelection(HTREEITEM item, bool forEditing);
    void ExpandSubtree(HTREEITEM item, UINT code);
    // Escape, Space and F2 of a tree without a parent window; true when the key was taken.
    bool OnParentlessKey(UINT key);
    // Follows the mouse until the drag ends; true when it ended in a drop, with the last item under
    // the cursor inside the tree. The picture, when given, follows the cursor once it has left the
    // dragged item's text.
    bool TrackDrag(HTREEITEM dragged, CImageList* picture, HTREEITEM& target);
    // A drag that ended over another window, or inside the tree on the target.
    void DropOutside(HTREEITEM dragged);
    void DropInside(HTREEITEM dragged, HTREEITEM target);
    // An embedded tree hands a chosen formula to the main program.
    void ApplyEmbeddedFormula(HTREEITEM item);
    // Enter on a root or group of an embedded tree: expanded or collapsed, and kept in view.
    void ToggleAndShow(HTREEITEM item);
    HTREEITEM RootOf(HTREEITEM item) const;
    CExpression* FormulaOf(HTREEITEM item) const;
    HTREEITEM GroupOfSelection();
    // A formula item's text as the editor shows it: name, or name-description.
    HTREEITEM InsertEditedItem(HTREEITEM parent, CExpValue* value);
    CTreeGroup* AddTreeGroup(BYTE kind, HTREEITEM item, CExpValue* value);
    void FreeTreeGroups();
    HTREEITEM InsertRoot(LPCSTR title, int image, bool bold);
    // The value the item is to show: registered in the map the mode names, or null when dropped.
    CExpValue* RegisterLoadedValue(std::unique_ptr<CExpValue> value);
    CMapVariabile* RegisteringMap() const;
    void WriteChildren(CArchive& ar, HTREEITEM parent, BYTE kind, int& count, int userDefinedPass);
    bool WrittenInCheckTree(HTREEITEM item) const;
    HTREEITEM FirstConflict(HTREEITEM first, int flags) const;
    // Deletes the item and frees the data of the items it took with it.
    void DeleteItemWithData(HTREEITEM item);
    void FreeSubtreeData(HTREEITEM item);
    void FreeItemData(HTREEITEM item);
    // The delete commands and Shift+Ctrl+Delete: asked with the text, then deleted and the trees of
    // other windows filled again.
    void AskAndDelete(LPCSTR question, bool toRecycleBin);
    // The delete commands' question, for good inside the recycle bin; Shift+Ctrl+Delete's.
    void AskAndDeleteSelected(LPCSTR questionFormat);
    void DeleteAtOnce();
    HTREEITEM MoveToRecycleBin(HTREEITEM item);
    // The item and all below it copied as the last child of to; the copies take over the records.
    HTREEITEM CopyItemLast(HTREEITEM item, HTREEITEM to);

    // Reading and writing one file; the path is worked out by the callers.
    enum class LoadNotice { Frequent, Silent };
    int LoadOneFile(const CString& path, IFormulaTreeManager* manager, int options, CTreeCtrlFormula* target,
                    LoadNotice notice);
    int SaveOneFile(const CString& path, int userDefinedPass);
    void ReadRecords(CArchive& ar, int count, int options, LoadNotice notice);
    CString KindFileName() const;

    CArray<CTreeGroup*, CTreeGroup*> m_treeGroups;
    CTreeDropTarget m_dropTarget;
    // Loaded values that no formula map took (combined conditions, names a map entry blocks).
    std::vector<std::unique_ptr<CExpValue>> m_unmappedValues;
    // The selected function's help, alive while its window reads it.
    CString m_functionHelp;
    // Set while the tree changes its items itself (a refused selection undone, the items cleared), so
    // that the selections this makes ask and tell nothing.
    bool m_changingItself = false;
};
