#pragma once
// The folder tree of the favourites window: the folders and Internet shortcut files below a root
// folder (or the machine's top folders when there is none) with the shell's icons, each folder
// filled from disk when it is expanded; or, in history mode, the visited pages, newest first.
#include "lmr/info/web/url_history.h"

#include "platform/base/coll_types.h"
#include "platform/controls/tree_view.h"
#include "platform/gdi/image_list.h"

#include <memory>
#include <vector>

// Sorts in place, ascending and ignoring case; equal strings keep their order.
class CSortStringArray : public CStringArray {
public:
    void Sort();
};

class CUODirTreeCtrl : public CTreeCtrl {
public:
    enum Mode { kRefilling = -1, kFavourites = 0, kHistory = 1 };

    CUODirTreeCtrl();
    ~CUODirTreeCtrl() override;

    // Refills the tree from the root folder (empty: the top folders); 1, or 0 without shell images.
    int FillTree(const char* root, int showFiles);
    // Refills the tree with the visited pages; 1, or 0 without shell images.
    int FillHistory();
    // The file-system path of an item; a shortcut's ends in ".url".
    CString ItemPath(HTREEITEM item) const;
    // Expands the tree down to the folder and selects it; 1 when found.
    int SelectFolder(const char* path);

    // The visited page of a history item, else null.
    const ZovHistoryUrl* HistoryOf(HTREEITEM item) const;
    const CString& GetLastError() const { return m_lastError; }
    const CString& GetRoot() const { return m_root; }
    int m_mode = kFavourites;

protected:
    afx_msg BOOL OnItemExpanded(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    bool AttachShellImages();
    void FillFolder(HTREEITEM parent, const CString& folder);
    bool HasEntries(const CString& path) const;
    HTREEITEM InsertEntry(HTREEITEM parent, const CString& path, bool isFolder);
    void ClearTree();

    int m_showFiles = 0;
    CString m_lastError;
    CImageList m_shellImages;
    CString m_root;
    std::vector<std::unique_ptr<ZovHistoryUrl>> m_history;
};
