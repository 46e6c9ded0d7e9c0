#include "common/controls/shell_pidl.h"

#include <algorithm>
#include <cstring>

#include "platform/base/file_find.h"

namespace {

constexpr UINT kListEnd = sizeof(WORD);
constexpr size_t kDisplayNameMax = MAX_PATH - 1;

WORD itemCount(LPCITEMIDLIST item) {
    WORD cb;
    std::memcpy(&cb, item, sizeof cb);
    return cb;
}

void copyDisplayText(const char* text, size_t available, LPSTR out) {
    const size_t length = strnlen(text, std::min(available, kDisplayNameMax));
    std::memcpy(out, text, length);
    out[length] = '\0';
}

} // namespace

LPITEMIDLIST CShellPidl::NextItemId(LPCITEMIDLIST item) const {
    return reinterpret_cast<LPITEMIDLIST>(
        const_cast<BYTE*>(reinterpret_cast<const BYTE*>(item) + itemCount(item)));
}

UINT CShellPidl::ListSize(LPCITEMIDLIST list) const {
    if (!list)
        return 0;
    LPMALLOC allocator = nullptr;
    const size_t block =
        SUCCEEDED(SHGetMalloc(&allocator)) ? allocator->GetSize(const_cast<ITEMIDLIST*>(list)) : 0;
    UINT size = 0;
    for (LPCITEMIDLIST item = list; size + kListEnd <= block;) {
        const WORD cb = itemCount(item);
        if (cb < kListEnd || size + cb + kListEnd > block)
            break;
        size += cb;
        item = NextItemId(item);
    }
    return size + kListEnd;
}

LPITEMIDLIST CShellPidl::AllocList(UINT size) const {
    LPMALLOC allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return nullptr;
    void* block = allocator->Alloc(size);
    if (block)
        std::memset(block, 0, size);
    return static_cast<LPITEMIDLIST>(block);
}

LPITEMIDLIST CShellPidl::JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second) const {
    const UINT firstItems = first ? ListSize(first) - kListEnd : 0;
    const UINT secondSize = second ? ListSize(second) : kListEnd;
    LPITEMIDLIST joined = AllocList(firstItems + secondSize);
    if (!joined)
        return nullptr;
    auto* bytes = reinterpret_cast<BYTE*>(joined);
    if (firstItems)
        std::memcpy(bytes, first, firstItems);
    if (second)
        std::memcpy(bytes + firstItems, second, secondSize - kListEnd);
    return joined; // the end is the zero fill
}

LPITEMIDLIST CShellPidl::CopyItemId(LPMALLOC allocator, LPCITEMIDLIST item) const {
    if (!allocator || !item || itemCount(item) < kListEnd)
        return nullptr;
    const WORD cb = itemCount(item);
    auto* copy = static_cast<BYTE*>(allocator->Alloc(cb + kListEnd));
    if (!copy)
        return nullptr;
    std::memcpy(copy, item, cb);
    std::memset(copy + cb, 0, kListEnd);
    return reinterpret_cast<LPITEMIDLIST>(copy);
}

BOOL CShellPidl::ReadDisplayName(LPSHELLFOLDER folder, LPCITEMIDLIST list, DWORD flags, LPSTR out) const {
    if (!folder || !out)
        return FALSE;
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(list, flags, &name)))
        return FALSE;
    switch (name.uType) {
    case STRRET_WSTR: {
        if (!name.pOleStr)
            return FALSE;
        const int written = WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, out,
                                                static_cast<int>(kDisplayNameMax + 1), nullptr, nullptr);
        out[written > 0 ? std::min<size_t>(static_cast<size_t>(written), kDisplayNameMax) : 0] = '\0';
        LPMALLOC allocator = nullptr;
        if (SUCCEEDED(SHGetMalloc(&allocator)))
            allocator->Free(name.pOleStr); // the string is the caller's to free
        return TRUE;
    }
    case STRRET_OFFSET: {
        // The text lies inside the item list: never read past the list.
        const UINT size = ListSize(list);
        if (name.uOffset >= size)
            return FALSE;
        copyDisplayText(reinterpret_cast<const char*>(list) + name.uOffset, size - name.uOffset, out);
        return TRUE;
    }
    case STRRET_CSTR:
        copyDisplayText(name.cStr, sizeof name.cStr, out);
        return TRUE;
    default:
        return FALSE;
    }
}

int CShellPidl::IconIndexOf(LPCITEMIDLIST list, UINT flags) const {
    SHFILEINFO info{};
    SHGetFileInfo(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags);
    return info.iIcon;
}

BOOL CFileName::Exists() const {
    CString path = m_path;
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '\\')
        path = path.Left(path.GetLength() - 1);
    WIN32_FIND_DATA found{};
    HANDLE handle = ::FindFirstFile(path, &found);
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    ::FindClose(handle);
    return TRUE;
}
