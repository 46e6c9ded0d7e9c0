#pragma once
// A tree of the shell's folders from the desktop down, each folder's children filled when it is
// first opened. The folder picker forwards the tree's notifications to it.
#include "common/controls/shell_pidl.h"
#include "platform/controls/tree_view.h"

class CShellTree : public CTreeCtrl, public CShellPidl {
    DECLARE_DYNAMIC(CShellTree)
public:
    // What every tree item carries: its parent folder (referenced), its own identifier relative to
    // it, and its full list from the desktop. Made and freed through the shell allocator.
    struct ItemRecord {
        LPSHELLFOLDER parent;
        LPITEMIDLIST relative;
        LPITEMIDLIST full;
    };

    CShellTree() = default;

    void FillFromDesktop();
    void FillFromSpecialFolder(int folderId);
    void AttachSystemImages();
    void OnBranchExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(LRESULT* pResult);
    // TRUE with the path when the newly selected item is a file-system folder.
    bool OnBranchSelected(NMHDR* pNMHDR, LRESULT* pResult, CString& path);
    void OnItemDeleted(NMHDR* pNMHDR);
    bool ReadSelectedPath(CString& path);
    // Opens the tree down to the path; "Folder not found" when there is nothing at it.
    void SelectPath(const CString& path);

protected:
    void FillFolder(LPSHELLFOLDER folder, LPCITEMIDLIST parentList, HTREEITEM parentItem);
    void SortChildren(HTREEITEM parent);
    // The file-system path of an item's record, when it has one.
    bool PathOfRecord(const ItemRecord* record, CString& path) const;
    static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM unused);

private:
    void fillRoot(LPSHELLFOLDER root);
    HTREEITEM findChild(HTREEITEM parent, const CString& wanted);
    // The top-level folder the path lies under (the longest), and the path's part below it.
    HTREEITEM findRoot(const CString& path, CString& rest);
};
