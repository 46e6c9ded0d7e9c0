/*
 * Turns a folder tree of Internet shortcuts into nested menus with a matching list of addresses,
 * adds new shortcuts and opens the folder in the shell. One running index links menu and list: the
 * address at position n belongs to command n + 1, so the caller must subtract one from a chosen
 * command. The index is passed down into sub-folders and handed back, which keeps commands unique
 * over the whole tree.
 */
#include "lmr/info/web/favourites_menu.h"

#include "lmr/info/web/uo_dialog_fav_his.h"
#include "lmr/info/web/uo_ie_view.h"

#include "common/config/unique_file_name.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/processes.h"
#include "platform/base/profile.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr char kLinkExtension[] = ".url";
constexpr int kLinkExtensionLength = 4;
constexpr char kFallbackTitle[] = "临时";

struct NamedEntry {
    CString name;
    CString path;
};

bool NameBefore(const NamedEntry& a, const NamedEntry& b) {
    return a.name.CompareNoCase(b.name) < 0;
}

// The name must be longer than the extension, so a file called just ".url" is skipped; its menu
// title would be empty.
bool IsLinkFile(const CString& name) {
    return name.GetLength() > kLinkExtensionLength &&
           name.Right(kLinkExtensionLength).CompareNoCase(kLinkExtension) == 0;
}

// The folder's visible links and sub-folders, each in name order (letter case aside; equal names
// keep the order the folder gave them).
void ListFolder(const CString& folder, std::vector<NamedEntry>* links, std::vector<NamedEntry>* folders) {
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.*");
    while (more) {
        // Loads the next entry and tells whether another follows, so the last entry is still
        // handled when this returns false.
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.MatchesMask(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        const CString name = finder.GetFileName();
        if (finder.IsDirectory())
            folders->push_back({name, finder.GetFilePath()});
        else if (IsLinkFile(name))
            links->push_back({name.Left(name.GetLength() - kLinkExtensionLength), finder.GetFilePath()});
    }
    std::stable_sort(links->begin(), links->end(), NameBefore);
    std::stable_sort(folders->begin(), folders->end(), NameBefore);
}
} // namespace

// Returns the next free index. From 0, two links take commands 1 and 2 with addresses 0 and 1; a
// sub-folder with one link takes command 3 and address 2, and the result is 3.
int BuildFavoritesMenu(CString folder, int first, CMenu* menu, CStringArray* urls) {
    if (menu == nullptr)
        return first;
    if (!folder.IsEmpty() && folder.Right(1) != "\\")
        folder += "\\";
    std::vector<NamedEntry> links;
    std::vector<NamedEntry> folders;
    ListFolder(folder, &links, &folders);
    int index = first;
    for (const NamedEntry& link : links) {
        if (urls != nullptr) {
            // Pads a list shorter than the index with empty entries, so that the address lands
            // exactly at its index.
            if (urls->GetSize() < index)
                urls->SetSize(index);
            urls->InsertAt(index, ReadInternetShortcutUrl(link.path));
        }
        menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(index + 1), link.name);
        ++index;
    }
    int popups = 0;
    for (const NamedEntry& sub : folders) {
        CMenu popup;
        popup.CreatePopupMenu();
        const int next = BuildFavoritesMenu(sub.path, index, &popup, urls);
        // An unchanged index means no link anywhere below, so the empty sub-menu is dropped.
        if (next == index) {
            popup.DestroyMenu();
            continue;
        }
        index = next;
        // Counting positions from 0 puts the sub-folders above the links already appended, in name
        // order. Detach hands the menu handle over, so the local object does not destroy it on
        // leaving scope.
        menu->InsertMenu(static_cast<UINT>(popups++), MF_BYPOSITION | MF_POPUP,
                         reinterpret_cast<UINT_PTR>(popup.Detach()), sub.name);
    }
    return index;
}

bool AddFavouriteLink(CString folder, const CString& address, const CString& title) {
    if (address.IsEmpty())
        return false;
    if (folder.Right(1) != "\\")
        folder += "\\";
    CString name = MakeUniqueFileName(title + kLinkExtension, folder);
    // A title that cannot be a file name still gives a link, under the common fallback title.
    if (!IsLinkFile(name))
        name = MakeUniqueFileName(CString(kFallbackTitle) + kLinkExtension, folder);
    if (name.IsEmpty())
        return false;
    // The profile call creates the file when it does not exist, which is what makes the shortcut.
    return WritePrivateProfileString("InternetShortcut", "URL", address, folder + name) != FALSE;
}

void OrganizeFavorites(CWnd* owner) {
    // The folder is created before it is opened, so a user without favourites still gets a window;
    // if it exists, the creation fails and changes nothing.
    const CString folder = UserFavouritesFolder();
    ::CreateDirectory(folder, nullptr);
    ::ShellExecute(owner != nullptr ? owner->GetSafeHwnd() : nullptr, "open", folder, nullptr, nullptr,
                   SW_SHOWNORMAL);
}
