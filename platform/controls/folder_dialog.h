#pragma once
// The folder picker: the display's native chooser when there is one, else our own form. The chosen
// folder comes back as an item list that SHGetPathFromIDList turns into its path; the caller frees
// it with CoTaskMemFree.
#include <optional>
#include <string>

#include "platform/window/win_messages.h"

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_BROWSEINCLUDEURLS 0x00000080
#define BIF_NONEWFOLDERBUTTON 0x00000200
#define BIF_BROWSEFORCOMPUTER 0x00001000
#define BIF_BROWSEFORPRINTER 0x00002000
#define BIF_BROWSEINCLUDEFILES 0x00004000

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSELECTION (WM_USER + 103)

#pragma pack(push, 1)
struct SHITEMID {
    WORD cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;
typedef LPCITEMIDLIST PCIDLIST_ABSOLUTE;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName; // receives the chosen folder's name (MAX_PATH bytes)
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO* LPBROWSEINFO;

// The chosen folder, or null when the user cancelled.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi);
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path);
void CoTaskMemFree(LPVOID block);
void ILFree(LPITEMIDLIST pidl);

namespace platform {

// An item list for a folder path (freed with CoTaskMemFree).
LPITEMIDLIST ItemListFromPath(const char* path);
// The path an item list leads to (either form: a whole path, or a root and its components); none for
// the desktop or a list that ends before any item.
std::optional<std::string> ShellPathOfList(LPCITEMIDLIST list);

} // namespace platform
