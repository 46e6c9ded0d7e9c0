/*
 * Presents the file system as a shell namespace: item lists are built, walked and turned into
 * Windows paths, which folder objects then look up on disk. makeList and listItems are the two
 * ends of the list format, and pathOf is the step by which binding, attributes, parsing names and
 * SHGetFileInfo get from a list to a path. A folder object keeps only its path, empty for the
 * desktop, so it reads the disk anew when asked. The desktop's roots are shared state behind a
 * lock. Lists are allocated with calloc, so the shared allocator's Free can release them.
 */
#include "platform/controls/shell_namespace.h"

#include <dirent.h>
#include <malloc.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/scoped_select.h"

const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// The first byte of an item's data says what it holds; a byte from 0x20 on starts a whole path (the
// chooser's one-item lists).
constexpr BYTE kRootItem = 0x01;
// Names one entry below the path built so far, so it needs a folder or a root item in front of it.
constexpr BYTE kNameItem = 0x02;

// An empty chosen means the default roots, not a desktop without any. Hold the lock for each read
// or change of it.
struct ShellRoots {
    std::mutex lock;
    std::vector<std::string> chosen;
};

// Built on first use, so code that runs during static initialisation finds it ready.
ShellRoots& shellRoots() {
    static ShellRoots roots;
    return roots;
}

// Returns a copy, so callers can walk the folders after the lock is released. With nothing chosen,
// a non-empty HOME comes first and "/" second; without HOME, "/" stands alone.
std::vector<std::string> rootFolders() {
    ShellRoots& roots = shellRoots();
    std::lock_guard guard(roots.lock);
    if (!roots.chosen.empty())
        return roots.chosen;
    std::vector<std::string> defaults;
    if (const char* home = std::getenv("HOME"); home && *home)
        defaults.push_back(platform::WindowsPathFromNative(home));
    defaults.push_back(platform::WindowsPathFromNative("/"));
    return defaults;
}

// One item: its kind byte and its text (GBK).
struct ShellItemText {
    // 0 for a whole path, which has no kind byte of its own in the list.
    BYTE kind;
    std::string text;
};

// The items of a list up to its end, a count below 2 or an item whose text has no end.
std::vector<ShellItemText> listItems(LPCITEMIDLIST list) {
    std::vector<ShellItemText> items;
    const auto* at = reinterpret_cast<const BYTE*>(list);
    while (at) {
        WORD cb;
        // Copied out byte by byte because an item may start at an odd address: a three-letter name
        // makes an item of 2 + 1 + 3 + 1 = 7 bytes.
        std::memcpy(&cb, at, sizeof cb);
        // A count of 0 ends the list; 1 and 2 leave no data byte, and the code below reads one.
        if (cb < 3)
            break;
        const auto* data = reinterpret_cast<const char*>(at + sizeof cb);
        const size_t room = cb - sizeof cb;
        const BYTE kind = static_cast<BYTE>(data[0]);
        // A whole path keeps its first byte as text; the other forms have a kind byte to step
        // over.
        const size_t skip = kind < 0x20 ? 1 : 0;
        const size_t length = strnlen(data + skip, room - skip);
        // Reaching the full room means there is no zero inside the item. A count of 3 with a kind
        // byte has 0 bytes of text room, so it ends the walk here too; the items read before it
        // are kept.
        if (length == room - skip)
            break;
        items.push_back({kind < 0x20 ? kind : BYTE{0}, std::string(data + skip, length)});
        at += cb;
    }
    return items;
}

// Packs each item as count, kind byte, text and zero. The name "abc" takes 7 bytes and its list 9,
// the last two being the zero count that calloc has already written. No items give just that
// count, which is the desktop's own list. The caller owns the block; null means there was no
// memory.
LPITEMIDLIST makeList(const std::vector<ShellItemText>& items) {
    size_t size = sizeof(WORD);
    for (const auto& item : items)
        size += sizeof(WORD) + 1 + item.text.size() + 1;
    auto* block = static_cast<BYTE*>(std::calloc(1, size));
    if (!block)
        return nullptr;
    BYTE* at = block;
    for (const auto& item : items) {
        const WORD cb = static_cast<WORD>(sizeof(WORD) + 1 + item.text.size() + 1);
        std::memcpy(at, &cb, sizeof cb);
        at[sizeof cb] = item.kind;
        std::memcpy(at + sizeof cb + 1, item.text.c_str(), item.text.size() + 1);
        at += cb;
    }
    return reinterpret_cast<LPITEMIDLIST>(block);
}

// A root that already ends in a backslash gets no second one: "C:\" and "a" give "C:\a", while
// "C:\a" and "b" give "C:\a\b".
std::string joinShellPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// The Windows path a list leads to from a folder (empty: the desktop); none for the desktop itself.
std::optional<std::string> pathOf(const std::string& folder, LPCITEMIDLIST list) {
    // From "C:\a", the names "b" and "c" lead to "C:\a\b\c". An empty or null list leads to the
    // folder itself.
    std::optional<std::string> path;
    if (!folder.empty())
        path = folder;
    for (const auto& item : listItems(list)) {
        // A name with no path before it is passed over, since there is nothing to join it to.
        if (item.kind == kNameItem && path)
            path = joinShellPath(*path, item.text);
        else if (item.kind != kNameItem)
            path = item.text; // a root or a whole path starts afresh
    }
    return path;
}

// stat follows symbolic links, so a link to a directory counts as a folder; a path that cannot be
// looked up does not.
bool isFolderPath(const std::string& windowsPath) {
    struct stat info {};
    return ::stat(platform::NativePath(windowsPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Stops at the first match. Entries starting with a dot are passed over, which drops "." and ".."
// and also means that a folder holding only hidden sub-folders answers false, as does one that
// cannot be opened.
bool hasSubFolder(const std::string& windowsPath) {
    const std::string native = platform::NativePath(windowsPath);
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat info {};
        if (::stat((native + "/" + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string displayName(const ShellItemText& item) {
    if (item.kind == kNameItem)
        return item.text;
    const size_t slash = platform::LastPathSeparator(item.text);
    if (slash == std::string::npos || slash + 1 == item.text.size())
        return item.text;
    return item.text.substr(slash + 1);
}

// One static object serves every caller, so the reference counts are constants and Release deletes
// nothing.
class ShellAllocator : public IMalloc {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void* Alloc(size_t size) override { return std::malloc(size); }
    void* Realloc(void* block, size_t size) override { return std::realloc(block, size); }
    void Free(void* block) override { std::free(block); }
    // May be more than was asked for, since malloc rounds sizes up.
    size_t GetSize(void* block) override { return block ? malloc_usable_size(block) : 0; }
};

// A shell object that lives while it is referred to: it starts with its maker's reference and
// deletes itself when the last one is released.
template <typename Interface> class Counted : public Interface {
public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // Kept in a local because references_ is gone once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG references_ = 1;
};

// Walks a snapshot taken by EnumObjects; later changes on disk do not show up in it.
class ShellItemEnumerator : public Counted<IEnumIDList> {
public:
    explicit ShellItemEnumerator(std::vector<ShellItemText> items) : items_(std::move(items)) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
        if (fetched)
            *fetched = 0;
        if (!items || count == 0)
            return E_INVALIDARG;
        if (next_ >= items_.size())
            return S_FALSE;
        // The caller owns this one-item list. Whatever count says, one call gives one item, so
        // three items take three calls and the fourth answers S_FALSE.
        items[0] = makeList({items_[next_++]});
        if (!items[0])
            return E_OUTOFMEMORY;
        if (fetched)
            *fetched = 1;
        return S_OK;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }

private:
    std::vector<ShellItemText> items_;
    size_t next_ = 0;
};

class FileSystemFolder : public Counted<IShellFolder> {
public:
    explicit FileSystemFolder(std::string path) : path_(std::move(path)) {}
    // Success adds a reference that the caller must release. Any other interface id, IUnknown's
    // included, is refused with a null object.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_INVALIDARG;
        if (!(riid == IID_IShellFolder)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<IShellFolder*>(this);
        return S_OK;
    }

    HRESULT EnumObjects(HWND, DWORD flags, IEnumIDList** list) override {
        if (!list)
            return E_INVALIDARG;
        *list = nullptr;
        std::vector<ShellItemText> items;
        if (path_.empty()) {
            // Roots count as folders and keep their given order; they are not looked up on disk
            // here.
            for (const auto& root : rootFolders())
                if (flags & SHCONTF_FOLDERS)
                    items.push_back({kRootItem, root});
        } else {
            const std::string native = platform::NativePath(path_);
            DIR* dir = ::opendir(native.c_str());
            if (!dir)
                return E_FAIL;
            std::vector<std::string> names;
            while (dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                // "." and ".." stay out even when hidden entries are asked for.
                if (name == "." || name == ".." || (name[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN)))
                    continue;
                struct stat info {};
                // An entry that stat cannot resolve, such as a dangling link, is listed as a
                // non-folder.
                const bool folder =
                    ::stat((native + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
                if ((folder && (flags & SHCONTF_FOLDERS)) || (!folder && (flags & SHCONTF_NONFOLDERS)))
                    names.push_back(platform::GbkNameFromNative(name));
            }
            ::closedir(dir);
            // Sorts by byte value, so "B" comes before "a"; CompareIDs ignores case and would
            // order them the other way.
            std::sort(names.begin(), names.end());
            for (auto& name : names)
                items.push_back({kNameItem, std::move(name)});
        }
        *list = new ShellItemEnumerator(std::move(items));
        return S_OK;
    }

    HRESULT BindToObject(LPCITEMIDLIST item, void*, REFIID riid, void** folder) override {
        if (!folder)
            return E_INVALIDARG;
        *folder = nullptr;
        // An empty list binds to this same folder again, but fails on the desktop, which has no
        // path.
        const std::optional<std::string> path = pathOf(path_, item);
        if (!path || !isFolderPath(*path))
            return E_FAIL;
        auto* bound = new FileSystemFolder(*path);
        // The maker's reference keeps the object alive during the query. On success the count goes
        // 1, 2, 1 and the caller holds the last one; on refusal the Release below deletes the
        // object.
        const HRESULT result = bound->QueryInterface(riid, folder);
        bound->Release();
        return result;
    }

    // Looks only at the shown name of each list's last item, so equal names in different folders
    // compare as equal.
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override {
        const auto a = listItems(first), b = listItems(second);
        if (a.empty() || b.empty())
            return E_INVALIDARG;
        const int order = strcasecmp(displayName(a.back()).c_str(), displayName(b.back()).c_str());
        // The order travels in the low word: -1 becomes 0xFFFF, and the result 0x0000FFFF still
        // reads as success.
        return MAKE_HRESULT(0, 0, static_cast<WORD>(static_cast<short>(order < 0 ? -1 : order > 0 ? 1 : 0)));
    }

    HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* items, ULONG* attributes) override {
        if (!attributes || (count && !items))
            return E_INVALIDARG;
        // Starts with all bits set so that each item can only take bits away: a folder and a file
        // together keep SFGAO_FILESYSTEM but lose SFGAO_FOLDER. With a count of 0 the caller's
        // bits stay as they were.
        ULONG common = ~ULONG{0};
        for (UINT i = 0; i < count; ++i) {
            const std::optional<std::string> path = pathOf(path_, items[i]);
            ULONG found = 0;
            if (path) {
                found = SFGAO_FILESYSTEM;
                // hasSubFolder has to read the directory, so it runs only when the caller asked
                // for that bit.
                if (isFolderPath(*path))
                    found |=
                        SFGAO_FOLDER |
                        ((*attributes & SFGAO_HASSUBFOLDER) && hasSubFolder(*path) ? SFGAO_HASSUBFOLDER : 0);
            }
            common &= found;
        }
        *attributes &= common;
        return S_OK;
    }

    HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) override {
        if (!name)
            return E_INVALIDARG;
        const auto items = listItems(item);
        if (items.empty())
            return E_FAIL;
        std::string text = displayName(items.back());
        // Parsing needs the whole path rather than the last component; an item that leads to no
        // path keeps its shown name.
        if (flags & SHGDN_FORPARSING) {
            const std::optional<std::string> path = pathOf(path_, item);
            if (path)
                text = *path;
        }
        name->uType = STRRET_CSTR;
        // A longer text is cut to leave room for the closing zero.
        const size_t length = std::min<size_t>(text.size(), MAX_PATH - 1);
        std::memcpy(name->cStr, text.data(), length);
        name->cStr[length] = '\0';
        return S_OK;
    }

private:
    std::string path_;
};

// Paints a white ground, then the edge colour, then the body one pixel further in on every side,
// which leaves a one-pixel outline. The caller owns the bitmap.
HBITMAP shellIconBitmap(COLORREF body, COLORREF edge) {
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        // The inner block ends this object's scope before the device context is deleted.
        platform::ScopedSelect selected(dc, bitmap);
        const RECT all{0, 0, 16, 16}, inner{2, 4, 14, 13};
        HBRUSH back = ::CreateSolidBrush(RGB(255, 255, 255));
        HBRUSH frame = ::CreateSolidBrush(edge);
        HBRUSH fill = ::CreateSolidBrush(body);
        ::FillRect(dc, &all, back);
        const RECT outer{1, 3, 15, 14};
        ::FillRect(dc, &outer, frame);
        ::FillRect(dc, &inner, fill);
        ::DeleteObject(back);
        ::DeleteObject(frame);
        ::DeleteObject(fill);
    }
    ::DeleteDC(dc);
    return bitmap;
}

HIMAGELIST systemSmallIcons() {
    // Made once and shared from then on. The colours must stay in the order of ShellIcon: folder,
    // open folder, file.
    static HIMAGELIST list = [] {
        HIMAGELIST made = ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
        for (auto [body, edge] :
             {std::pair{RGB(240, 200, 80), RGB(160, 120, 0)}, std::pair{RGB(255, 230, 150), RGB(160, 120, 0)},
              std::pair{RGB(250, 250, 250), RGB(90, 90, 90)}}) {
            HBITMAP icon = shellIconBitmap(body, edge);
            ImageList_Add(made, icon, nullptr);
            ::DeleteObject(icon);
        }
        return made;
    }();
    return list;
}

} // namespace

HRESULT SHGetMalloc(LPMALLOC* allocator) {
    static ShellAllocator shared;
    if (!allocator)
        return E_INVALIDARG;
    *allocator = &shared;
    return S_OK;
}

// Each call makes a new object whose first reference belongs to the caller. The empty path is what
// marks it as the desktop.
HRESULT SHGetDesktopFolder(IShellFolder** folder) {
    if (!folder)
        return E_INVALIDARG;
    *folder = new FileSystemFolder("");
    return S_OK;
}

// CSIDL_PERSONAL gives the home folder itself here, whereas SHGetFolderPath gives the documents
// folder. On failure the list is null.
HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list) {
    if (!list)
        return E_INVALIDARG;
    *list = nullptr;
    if (folder == CSIDL_DESKTOP)
        *list = makeList({});
    else if (folder == CSIDL_PERSONAL && std::getenv("HOME"))
        *list = makeList({{kRootItem, platform::WindowsPathFromNative(std::getenv("HOME"))}});
    else
        return E_FAIL;
    return *list ? S_OK : E_OUTOFMEMORY;
}

HRESULT SHGetFolderPath(HWND, int folder, HANDLE, DWORD, LPSTR path) {
    if (!path)
        return E_INVALIDARG;
    // Cleared before anything can fail, so each later E_FAIL leaves an empty text.
    path[0] = '\0';
    std::string native;
    // A variable that is set but empty counts as unset.
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents)
        native = documents;
    else if (const char* home = std::getenv("HOME"); home && *home)
        native = std::string(home) + "/Documents";
    const std::string windowsPath = native.empty() ? std::string() : platform::WindowsPathFromNative(native);
    // The length must stay below MAX_PATH because the closing zero is copied too.
    if (folder != CSIDL_PERSONAL || windowsPath.empty() || windowsPath.size() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(path, windowsPath.c_str(), windowsPath.size() + 1);
    return S_OK;
}

DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD, SHFILEINFO* info, UINT infoSize, UINT flags) {
    std::optional<std::string> windowsPath;
    if (flags & SHGFI_PIDL)
        windowsPath = path ? pathOf("", reinterpret_cast<LPCITEMIDLIST>(path)) : std::nullopt;
    else if (path)
        windowsPath = path;
    const bool folder = !windowsPath || isFolderPath(*windowsPath); // the desktop counts as a folder
    // A smaller infoSize leaves info untouched. Only the two icon fields are ever filled in.
    if (info && infoSize >= sizeof(SHFILEINFO)) {
        info->iIcon =
            folder ? ((flags & SHGFI_OPENICON) ? platform::kShellIconOpenFolder : platform::kShellIconFolder)
                   : platform::kShellIconFile;
        info->hIcon = nullptr;
    }
    // With this flag the result is the image list, whatever the path. Without it, 1 means there
    // was a path, even one not on disk, and 0 means the desktop or a null path.
    if (flags & SHGFI_SYSICONINDEX)
        return reinterpret_cast<DWORD_PTR>(systemSmallIcons());
    return windowsPath ? 1 : 0;
}

namespace platform {

std::vector<std::string> ShellRootFolders() {
    return rootFolders();
}

void SetShellRootFolders(std::vector<std::string> windowsPaths) {
    ShellRoots& roots = shellRoots();
    std::lock_guard guard(roots.lock);
    roots.chosen = std::move(windowsPaths);
}

namespace {

// The first function gives an empty text while the defaults are in force; the second restores
// them. SetShellRootFolders takes the lock itself, so the second must not hold it: std::mutex
// cannot be locked twice by one thread.
const RestingState kShellRootsState(
    "shell root folders",
    [] {
        ShellRoots& roots = shellRoots();
        std::lock_guard guard(roots.lock);
        return roots.chosen.empty() ? std::string() : "chosen in place of the home folder and \"/\"";
    },
    [] { SetShellRootFolders({}); });

} // namespace

// Used by SHGetPathFromIDList for the lists of either form.
std::optional<std::string> ShellPathOfList(LPCITEMIDLIST list) {
    // A null list and the desktop's empty list both give none.
    return list ? pathOf("", list) : std::nullopt;
}

} // namespace platform
