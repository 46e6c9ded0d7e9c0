#include "common/controls/shell_tree.h"

#include <strings.h>

#include "platform/window/message_box.h"

namespace {

constexpr UINT kCheckedStateImage = 2;

} // namespace

IMPLEMENT_DYNAMIC(CShellTree, CTreeCtrl)

int CALLBACK CShellTree::CompareItems(LPARAM first, LPARAM second, LPARAM) {
    auto* a = reinterpret_cast<ItemRecord*>(first);
    auto* b = reinterpret_cast<ItemRecord*>(second);
    if (!a || !b || !a->parent)
        return 0;
    const HRESULT order = a->parent->CompareIDs(0, a->relative, b->relative);
    return FAILED(order) ? 0 : static_cast<short>(HRESULT_CODE(order));
}

void CShellTree::SortChildren(HTREEITEM parent) {
    TVSORTCB sort{parent, &CShellTree::CompareItems, 0};
    SortChildrenCB(&sort);
}

void CShellTree::FillFolder(LPSHELLFOLDER folder, LPCITEMIDLIST parentList, HTREEITEM parentItem) {
    LPMALLOC allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return;
    IEnumIDList* items = nullptr;
    HWND owner = GetParent() ? GetParent()->GetSafeHwnd() : nullptr;
    if (FAILED(folder->EnumObjects(owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items)) || !items)
        return;
    HTREEITEM previous = TVI_FIRST;
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        ULONG attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        LPCITEMIDLIST asked = item;
        folder->GetAttributesOf(1, &asked, &attributes);
        if (!(attributes & SFGAO_FOLDER)) {
            allocator->Free(item);
            continue;
        }
        auto* record = static_cast<ItemRecord*>(allocator->Alloc(sizeof(ItemRecord)));
        char name[MAX_PATH] = {};
        if (!record || !ReadDisplayName(folder, item, SHGDN_NORMAL, name)) {
            allocator->Free(record);
            allocator->Free(item);
            break;
        }
        LPITEMIDLIST full = JoinLists(parentList, item);
        record->parent = folder;
        folder->AddRef();
        record->relative = CopyItemId(allocator, item);
        record->full = full;
        TVINSERTSTRUCT insert{};
        insert.hParent = parentItem;
        insert.hInsertAfter = previous;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        insert.item.pszText = name;
        insert.item.iImage = IconIndexOf(full, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON);
        insert.item.iSelectedImage =
            IconIndexOf(full, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_OPENICON);
        insert.item.lParam = reinterpret_cast<LPARAM>(record);
        if (attributes & SFGAO_HASSUBFOLDER) {
            insert.item.mask |= TVIF_CHILDREN;
            insert.item.cChildren = 1;
        }
        previous = InsertItem(&insert);
        allocator->Free(item);
    }
    items->Release();
}

void CShellTree::fillRoot(LPSHELLFOLDER root) {
    if (root) {
        DeleteAllItems();
        FillFolder(root, nullptr, TVI_ROOT);
        root->Release();
    }
    SortChildren(TVI_ROOT);
    if (HTREEITEM first = GetRootItem()) {
        Expand(first, TVE_EXPAND);
        SelectItem(first);
    }
}

void CShellTree::FillFromDesktop() {
    LPSHELLFOLDER desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)))
        desktop = nullptr;
    fillRoot(desktop);
}

void CShellTree::FillFromSpecialFolder(int folderId) {
    LPITEMIDLIST location = nullptr;
    LPSHELLFOLDER desktop = nullptr, special = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folderId, &location)) &&
        SUCCEEDED(SHGetDesktopFolder(&desktop)) &&
        FAILED(
            desktop->BindToObject(location, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&special))))
        special = nullptr;
    if (desktop)
        desktop->Release();
    CoTaskMemFree(location);
    if (special)
        fillRoot(special);
    else
        FillFromDesktop();
}

void CShellTree::AttachSystemImages() {
    SHFILEINFO info{};
    auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (list)
        SetImageList(CImageList::FromHandle(list), TVSIL_NORMAL);
}

void CShellTree::OnBranchExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    auto* change = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = change->itemNew.hItem;
    if (!item || (GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE))
        return;
    auto* record = reinterpret_cast<ItemRecord*>(GetItemData(item));
    if (!record)
        return;
    LPSHELLFOLDER folder = nullptr;
    if (SUCCEEDED(record->parent->BindToObject(record->relative, nullptr, IID_IShellFolder,
                                               reinterpret_cast<void**>(&folder)))) {
        FillFolder(folder, record->full, item);
        folder->Release();
    }
    SortChildren(item);
}

void CShellTree::OnRightClick(LRESULT* pResult) {
    *pResult = 0;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    UINT flags = 0;
    HTREEITEM item = HitTest(cursor, &flags);
    if (!item)
        return;
    SelectItem(item);
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))
        GetItemData(item);
}

bool CShellTree::PathOfRecord(const ItemRecord* record, CString& path) const {
    if (!record || !record->parent)
        return false;
    ULONG attributes = SFGAO_FILESYSTEM;
    LPCITEMIDLIST asked = record->relative;
    record->parent->GetAttributesOf(1, &asked, &attributes);
    char found[MAX_PATH] = {};
    if (!(attributes & SFGAO_FILESYSTEM) || !SHGetPathFromIDList(record->full, found))
        return false;
    path = found;
    return true;
}

bool CShellTree::OnBranchSelected(NMHDR* pNMHDR, LRESULT* pResult, CString& path) {
    *pResult = 0;
    HTREEITEM selected = GetSelectedItem();
    auto* record = selected ? reinterpret_cast<ItemRecord*>(GetItemData(selected)) : nullptr;
    if (!record)
        return false;
    LPSHELLFOLDER folder = nullptr;
    if (FAILED(record->parent->BindToObject(record->relative, nullptr, IID_IShellFolder,
                                            reinterpret_cast<void**>(&folder))))
        return false;
    const bool found = PathOfRecord(record, path);
    auto* change = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = change ? change->itemNew.hItem : nullptr;
    TVITEM state{};
    state.mask = TVIF_CHILDREN | TVIF_STATE;
    state.hItem = item;
    state.stateMask = TVIS_EXPANDEDONCE;
    if (item && GetItem(&state) && state.cChildren == 1 && !(state.state & TVIS_EXPANDEDONCE)) {
        FillFolder(folder, record->full, item);
        SortChildren(item);
        state.mask = TVIF_STATE;
        state.state |= TVIS_EXPANDEDONCE;
        state.stateMask = TVIS_EXPANDEDONCE;
        SetItem(&state);
    }
    folder->Release();
    return found;
}

void CShellTree::OnItemDeleted(NMHDR* pNMHDR) {
    auto* change = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    auto* record = reinterpret_cast<ItemRecord*>(change->itemOld.lParam);
    LPMALLOC allocator = nullptr;
    if (!record || FAILED(SHGetMalloc(&allocator)))
        return;
    if (record->parent)
        record->parent->Release();
    allocator->Free(record->relative);
    allocator->Free(record->full);
    allocator->Free(record);
}

bool CShellTree::ReadSelectedPath(CString& path) {
    HTREEITEM selected = GetSelectedItem();
    return selected && PathOfRecord(reinterpret_cast<ItemRecord*>(GetItemData(selected)), path);
}

HTREEITEM CShellTree::findChild(HTREEITEM parent, const CString& wanted) {
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
        if (strcasecmp(GetItemText(child), wanted) == 0)
            return child;
    return nullptr;
}

HTREEITEM CShellTree::findRoot(const CString& path, CString& rest) {
    HTREEITEM best = nullptr;
    int bestLength = -1;
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top)) {
        CString root;
        if (!PathOfRecord(reinterpret_cast<ItemRecord*>(GetItemData(top)), root))
            continue;
        if (root.IsEmpty() || root[root.GetLength() - 1] != '\\')
            root += '\\';
        if (root.GetLength() > bestLength && root.GetLength() <= path.GetLength() &&
            strncasecmp(path, root, static_cast<size_t>(root.GetLength())) == 0) {
            best = top;
            bestLength = root.GetLength();
        }
    }
    if (best)
        rest = path.Mid(bestLength);
    return best;
}

void CShellTree::SelectPath(const CString& path) {
    if (!CFileName(path).Exists()) {
        ::MessageBox(m_hWnd, path, "Folder not found", MB_ICONERROR);
        return;
    }
    CString full = path;
    if (full.IsEmpty() || full[full.GetLength() - 1] != '\\')
        full += '\\';
    // The roots of this namespace stand where the drives stand on Windows: the path lies under one.
    CString rest;
    HTREEITEM level = nullptr;
    HTREEITEM marked = GetRootItem();
    if (HTREEITEM root = findRoot(full, rest)) {
        EnsureVisible(root);
        SelectItem(root);
        level = root;
        int start = 0;
        while (start < rest.GetLength()) {
            int end = rest.Find('\\', start);
            if (end < 0)
                end = rest.GetLength();
            const CString name = rest.Mid(start, end - start);
            start = end + 1;
            if (name.IsEmpty())
                continue;
            HTREEITEM child = findChild(level, name);
            marked = GetChildItem(level);
            if (!child)
                break;
            EnsureVisible(child);
            SelectItem(child);
            level = child;
        }
    }
    if (marked)
        SetItemState(marked, INDEXTOSTATEIMAGEMASK(kCheckedStateImage), TVIS_STATEIMAGEMASK);
}
