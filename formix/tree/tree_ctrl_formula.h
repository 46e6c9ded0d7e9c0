#pragma once
// The tree in which the library shows formulas: a root per formula kind and the recycle bin, groups
// below the roots and formulas below the groups. Each formula item keeps its formula registered in
// the formula map (the shared one, or the tree's own for the check-box tree of import and export).
// The tree owns the data of its items; the values belong to the maps.
#include "formix/tree/tree_group.h"

#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/tree_view.h"

#include <memory>
#include <vector>

class CArchive;
class CExpValue;
class CExpression;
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

// Images of the items the tree makes.
constexpr int kImageRecordRoot = 27;
constexpr int kImageRecordGroup = 28;
constexpr int kImageNewGroup = 2;

class CTreeCtrlFormula : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeCtrlFormula)
public:
    explicit CTreeCtrlFormula(LPCSTR title = "");
    ~CTreeCtrlFormula() override;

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

    // Finding.
    HTREEITEM FindRoot(LPCSTR title) const;
    HTREEITEM FindGroup(LPCSTR name, HTREEITEM root) const;
    HTREEITEM FindFormulaItem(LPCSTR name, HTREEITEM item) const;
    CTreeGroup* FindItemData(CExpression* formula, BOOL select);
    BOOL HasTitle(LPCSTR text) const;
    BYTE GetKind() const;
    BOOL IsInKindRoot(HTREEITEM item) const;
    CTreeGroup* GetTreeGroup(HTREEITEM item) const;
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

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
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

    // Reading and writing one file; the path is worked out by the callers.
    enum class LoadNotice { Frequent, Silent };
    int LoadOneFile(const CString& path, IFormulaTreeManager* manager, int options, CTreeCtrlFormula* target,
                    LoadNotice notice);
    int SaveOneFile(const CString& path, int userDefinedPass);
    void ReadRecords(CArchive& ar, int count, int options, LoadNotice notice);
    CString KindFileName() const;

    CArray<CTreeGroup*, CTreeGroup*> m_treeGroups;
    // Loaded values that no formula map took (combined conditions, names a map entry blocks).
    std::vector<std::unique_ptr<CExpValue>> m_unmappedValues;
};
