#pragma once
// A small shell namespace over the file system, in the interfaces the ported code asks for: a
// desktop root without a path holding the home folder and "/" (tests choose other roots), folders
// that enumerate their entries, tell their attributes and names, bind to their sub-folders and
// compare items; the shell allocator; and small icons for folders and files. Item lists hold one item
// per path component under a root item; the one-item lists of SHBrowseForFolder stay readable.
#include <string>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/base/text_conversion.h"
#include "platform/base/win_types.h"
#include "platform/controls/folder_dialog.h"
#include "platform/gdi/image_list.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    bool operator==(const GUID&) const = default;
};
typedef GUID IID;
typedef const IID& REFIID;
extern const IID IID_IShellFolder;

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct IMalloc : IUnknown {
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
    // The usable size of a block of this allocator.
    virtual size_t GetSize(void* block) = 0;
};
typedef IMalloc* LPMALLOC;

struct IEnumIDList : IUnknown {
    // S_OK with one item per call as the shell gives them; S_FALSE at the end.
    virtual HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) = 0;
    virtual HRESULT Reset() = 0;
};

#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002

struct STRRET {
    UINT uType;
    union {
        LPWSTR pOleStr;
        UINT uOffset;
        char cStr[MAX_PATH];
    };
};

#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080

#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L

#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FORPARSING 0x8000

struct IShellFolder : IUnknown {
    virtual HRESULT EnumObjects(HWND owner, DWORD flags, IEnumIDList** list) = 0;
    virtual HRESULT BindToObject(LPCITEMIDLIST item, void* bindContext, REFIID riid, void** folder) = 0;
    // The low 16 bits of the result, as a signed number, order the two items.
    virtual HRESULT CompareIDs(LPARAM column, LPCITEMIDLIST first, LPCITEMIDLIST second) = 0;
    virtual HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* items, ULONG* attributes) = 0;
    virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) = 0;
};
typedef IShellFolder* LPSHELLFOLDER;

HRESULT SHGetMalloc(LPMALLOC* allocator);
HRESULT SHGetDesktopFolder(IShellFolder** folder);

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_DRIVES 0x0011
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
// CSIDL_PERSONAL: the desktop's documents folder ($XDG_DOCUMENTS_DIR), else "Documents" in the home
// folder, as a Windows path of at most MAX_PATH bytes; E_FAIL with an empty text when there is
// neither. Other folders are not known here.
HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

struct SHFILEINFO {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    char szDisplayName[MAX_PATH];
    char szTypeName[80];
};

#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_PIDL 0x000000008

// With SHGFI_SYSICONINDEX: the system's small-icon list (owned by the system), the icon index in
// info. path is a Windows path, or an item list with SHGFI_PIDL.
DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD attributes, SHFILEINFO* info, UINT infoSize, UINT flags);

namespace platform {

// The folders the desktop root holds, as Windows paths (GBK); empty restores the home folder and
// "/". For tests.
void SetShellRootFolders(std::vector<std::string> windowsPaths);
// The folders the desktop root holds: the chosen ones, else the home folder and "/". They stand
// for the drives of the machine.
std::vector<std::string> ShellRootFolders();
// Icons of the system list.
enum ShellIcon { kShellIconFolder = 0, kShellIconOpenFolder = 1, kShellIconFile = 2 };

} // namespace platform
