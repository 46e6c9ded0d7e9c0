#include "lmr/info/web/uo_dir_tree_ctrl.h"

#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/shell_namespace.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <utility>

namespace {
constexpr DWORD_PTR kFolderItem = 1;
constexpr DWORD_PTR kFileItem = 0;

CString WithBackslash(const CString& path) {
    return path.IsEmpty() || path.Right(1) == "\\" ? path : path + "\\";
}

CString WithoutBackslash(const CString& path) {
    return path.GetLength() > 1 && path.Right(1) == "\\" ? path.Left(path.GetLength() - 1) : path;
}

bool IsDots(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool IsShortcutName(const CString& name) {
    return name.GetLength() >= 4 && name.Right(4).CompareNoCase(".URL") == 0;
}

// The entries of a folder search, each handed to the visitor until it answers false.
template <typename Visit> void ForEachEntry(const CString& pattern, Visit visit) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!visit(found))
            break;
    } while (FindNextFile(search, &found));
    FindClose(search);
}
} // namespace

void CSortStringArray::Sort() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (INT_PTR i = 0; i + 1 < GetSize(); ++i)
            if (GetAt(i).CompareNoCase(GetAt(i + 1)) > 0) {
                const CString first = GetAt(i);
                SetAt(i, GetAt(i + 1));
                SetAt(i + 1, first);
                swapped = true;
            }
    }
}

BEGIN_MESSAGE_MAP(CUODirTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDED, &CUODirTreeCtrl::OnItemExpanded)
END_MESSAGE_MAP()

CUODirTreeCtrl::CUODirTreeCtrl() = default;

CUODirTreeCtrl::~CUODirTreeCtrl() {
    // The system's icon list is only lent to the tree.
    m_shellImages.Detach();
}

void CUODirTreeCtrl::ClearTree() {
    if (GetStyle() & TVS_EDITLABELS)
        ModifyStyle(TVS_EDITLABELS, 0);
    DeleteAllItems();
}

bool CUODirTreeCtrl::AttachShellImages() {
    SHFILEINFO info{};
    auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (list == nullptr) {
        m_lastError = "Cannot retrieve the Handle of SystemImageList!";
        return false;
    }
    m_shellImages.Detach();
    if (!m_shellImages.Attach(list)) {
        m_lastError = "Cannot Attach SystemImageList-Handle";
        return false;
    }
    SetImageList(&m_shellImages, TVSIL_NORMAL);
    return true;
}

int CUODirTreeCtrl::FillTree(const char* root, int showFiles) {
    ClearTree();
    if (!AttachShellImages())
        return 0;
    m_showFiles = showFiles;
    const CString folder = root != nullptr ? root : "";
    if (!folder.IsEmpty()) {
        m_root = WithBackslash(folder);
        FillFolder(TVI_ROOT, m_root);
        return 1;
    }
    // The machine's top folders stand for its drives.
    m_root.Empty();
    for (const std::string& top : platform::ShellRootFolders()) {
        const CString drive = top.c_str();
        HTREEITEM item = InsertEntry(TVI_ROOT, drive, true);
        if (item != nullptr && HasEntries(drive))
            InsertItem("", item);
    }
    return 1;
}

void CUODirTreeCtrl::FillFolder(HTREEITEM parent, const CString& folder) {
    const CString base = WithBackslash(folder);
    CSortStringArray folders;
    CSortStringArray files;
    ForEachEntry(base + "*.*", [&](const WIN32_FIND_DATA& found) {
        const CString path = base + found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!IsDots(found.cFileName))
                folders.Add(path);
        } else if (m_showFiles && IsShortcutName(found.cFileName)) {
            files.Add(path);
        }
        return true;
    });
    folders.Sort();
    SendMessage(WM_SETREDRAW, FALSE);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        HTREEITEM item = InsertEntry(parent, folders[i], true);
        if (item != nullptr && HasEntries(folders[i]))
            InsertItem("", item);
    }
    if (m_showFiles) {
        files.Sort();
        for (INT_PTR i = 0; i < files.GetSize(); ++i)
            InsertEntry(parent, files[i], false);
    }
    SendMessage(WM_SETREDRAW, TRUE);
}

bool CUODirTreeCtrl::HasEntries(const CString& path) const {
    bool found = false;
    ForEachEntry(WithBackslash(path) + "*.*", [&](const WIN32_FIND_DATA& entry) {
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if ((folder && !IsDots(entry.cFileName)) ||
            (!folder && m_showFiles && !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)))
            found = true;
        return !found;
    });
    return found;
}

HTREEITEM CUODirTreeCtrl::InsertEntry(HTREEITEM parent, const CString& path, bool isFolder) {
    const CString full = WithBackslash(path);
    SHFILEINFO icon{};
    SHFILEINFO openIcon{};
    if (SHGetFileInfo(full, 0, &icon, sizeof icon, SHGFI_SYSICONINDEX | SHGFI_SMALLICON) == 0 ||
        SHGetFileInfo(full, 0, &openIcon, sizeof openIcon,
                      SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON) == 0) {
        m_lastError = "Error Gettting SystemFileInfo!";
        return nullptr;
    }
    const CString bare = WithoutBackslash(full);
    CString text = bare.Mid(bare.ReverseFind('\\') + 1);
    if (!isFolder && text.GetLength() >= 4)
        text = text.Left(text.GetLength() - 4);
    HTREEITEM item = InsertItem(text, icon.iIcon, openIcon.iIcon, parent, TVI_LAST);
    if (item != nullptr)
        SetItemData(item, isFolder ? kFolderItem : kFileItem);
    return item;
}

CString CUODirTreeCtrl::ItemPath(HTREEITEM item) const {
    CString path;
    for (HTREEITEM at = item; at != nullptr; at = GetParentItem(at))
        path = GetItemText(at) + "\\" + path;
    path = WithoutBackslash(m_root + path);
    if (item != nullptr && GetItemData(item) == kFileItem)
        path += ".url";
    return path;
}

BOOL CUODirTreeCtrl::OnItemExpanded(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    if (m_mode == kHistory || !(change->itemNew.state & TVIS_EXPANDED))
        return FALSE;
    HTREEITEM item = change->itemNew.hItem;
    // Every expansion shows the folder as it is on disk now.
    for (HTREEITEM child = GetChildItem(item); child != nullptr;) {
        HTREEITEM next = GetNextSiblingItem(child);
        DeleteItem(child);
        child = next;
    }
    FillFolder(item, ItemPath(item));
    return FALSE;
}

int CUODirTreeCtrl::SelectFolder(const char* path) {
    CString wanted = path != nullptr ? path : "";
    wanted.MakeUpper();
    bool underTop = false;
    for (HTREEITEM top = GetRootItem(); top != nullptr && !underTop; top = GetNextSiblingItem(top)) {
        CString text = GetItemText(top);
        text.MakeUpper();
        underTop = wanted.Find(text) == 0;
    }
    if (!underTop || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return 0;
    wanted = WithBackslash(wanted);
    SendMessage(WM_SETREDRAW, FALSE);
    HTREEITEM found = nullptr;
    HTREEITEM level = GetRootItem();
    for (int start = 0; start < wanted.GetLength();) {
        const int end = wanted.Find('\\', start);
        const CString component = wanted.Mid(start, end - start);
        start = end + 1;
        HTREEITEM match = nullptr;
        for (HTREEITEM item = level; item != nullptr && match == nullptr; item = GetNextSiblingItem(item)) {
            CString text = GetItemText(item);
            text.MakeUpper();
            if (text == component)
                match = item;
        }
        if (match == nullptr) {
            SendMessage(WM_SETREDRAW, TRUE);
            return 0;
        }
        if (GetItemState(match, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) {
            Expand(match, TVE_EXPAND);
            Expand(match, TVE_COLLAPSE | TVE_COLLAPSERESET);
            InsertItem("", match);
        }
        Expand(match, TVE_EXPAND);
        found = match;
        level = GetChildItem(match);
    }
    SelectItem(found);
    SendMessage(WM_SETREDRAW, TRUE);
    return 1;
}

int CUODirTreeCtrl::FillHistory() {
    ClearTree();
    if (!AttachShellImages())
        return 0;
    m_history = LoadUrlHistory();
    SortHistoryNewestFirst(&m_history);
    for (const std::unique_ptr<ZovHistoryUrl>& page : m_history) {
        SHFILEINFO icon{};
        SHFILEINFO openIcon{};
        const bool known =
            SHGetFileInfo(page->address, 0, &icon, sizeof icon, SHGFI_SYSICONINDEX | SHGFI_SMALLICON) != 0 &&
            SHGetFileInfo(page->address, 0, &openIcon, sizeof openIcon,
                          SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON) != 0;
        HTREEITEM item = InsertItem(page->title.IsEmpty() ? page->address : page->title,
                                    known ? icon.iIcon : -1, known ? openIcon.iIcon : -1, TVI_ROOT, TVI_LAST);
        if (item != nullptr)
            SetItemData(item, reinterpret_cast<DWORD_PTR>(page.get()));
    }
    return 1;
}

const ZovHistoryUrl* CUODirTreeCtrl::HistoryOf(HTREEITEM item) const {
    if (m_mode != kHistory || item == nullptr)
        return nullptr;
    return reinterpret_cast<const ZovHistoryUrl*>(GetItemData(item));
}
