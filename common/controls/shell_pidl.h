#pragma once
// Operations on shell item lists that the folder tree inherits: measuring, joining and copying lists,
// reading an item's name and finding its icon; and a path that tells whether something is there.
#include "platform/base/cstring.h"
#include "platform/controls/shell_namespace.h"

class CShellPidl {
public:
    // The item after this one.
    LPITEMIDLIST NextItemId(LPCITEMIDLIST item) const;
    // The bytes of a list from the shell allocator with its 2-byte end; 0 for none. A count below 2
    // or one that leads past the allocator's block ends the list there.
    UINT ListSize(LPCITEMIDLIST list) const;
    // A zero-filled block of the shell allocator.
    LPITEMIDLIST AllocList(UINT size) const;
    // The items of the first list (none: nothing) followed by the whole second list.
    LPITEMIDLIST JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second) const;
    // The one item as a list of its own, from the given allocator.
    LPITEMIDLIST CopyItemId(LPMALLOC allocator, LPCITEMIDLIST item) const;
    // The folder's name for the item into out (260 bytes); FALSE when none is had.
    BOOL ReadDisplayName(LPSHELLFOLDER folder, LPCITEMIDLIST list, DWORD flags, LPSTR out) const;
    // The icon index of a list (with SHGFI_PIDL) or path in the system list.
    int IconIndexOf(LPCITEMIDLIST list, UINT flags) const;
};

class CFileName {
public:
    explicit CFileName(LPCTSTR path) : m_path(path ? path : "") {}
    virtual ~CFileName() = default;
    // Something is at the path (a trailing backslash is dropped first; wild cards match any entry).
    BOOL Exists() const;

protected:
    CString m_path;
};
