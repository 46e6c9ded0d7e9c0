/*
 * Loads and extends the key files of read items. Loading and appending both turn an empty name
 * into the logged-in user's and take the folder from GetInfoListFolder, which creates it on the
 * way, so even a mere load may leave new folders behind. Appending loads the whole list first and
 * writes nothing when the key is already there.
 */
#include "lmr/info/publish/info_key_list.h"

#include "lmr/chart/framework/login_account.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <vector>

namespace {

// Key lists stay small; a larger file is not one of them.
constexpr ULONGLONG kMaxListBytes = 0x400000;

CString ListPath(int id, const CString& folder) {
    CString name;
    name.Format("%d.dat", id);
    return folder + name;
}

CString UserListFolder(int id, const CString& name) {
    return GetInfoListFolder(id, name.IsEmpty() ? GetLoginAccount().userName : name);
}

} // namespace

CString GetInfoListFolder(int id, const CString& name) {
    // The name comes from the server's login answer: one that could lead out of the user's own
    // folder names no folder.
    if (id < 1 || name == "." || !IsSafeFileName(name))
        return CString();
    // CreateDirectory makes one level per call, so the path is created from the outside in. It
    // also fails for a folder that exists, so its result says nothing useful here.
    CString folder = GetAppPath() + "Temp\\";
    ::CreateDirectory(folder, nullptr);
    folder += name + "\\";
    ::CreateDirectory(folder, nullptr);
    CString idFolder;
    idFolder.Format("%s%d\\", static_cast<LPCSTR>(folder), id);
    ::CreateDirectory(idFolder, nullptr);
    return idFolder;
}

int LoadKeyList(InfoKeyMap& keys, int id, const CString& name) {
    keys.RemoveAll();
    const CString folder = UserListFolder(id, name);
    if (folder.IsEmpty())
        return -1;
    CFile file;
    if (!file.Open(ListPath(id, folder), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return -1;
    const ULONGLONG length = file.GetLength();
    if (length == 0 || length > kMaxListBytes)
        return -1;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return -1;
    const CString text(bytes.data(), static_cast<int>(bytes.size()));
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find("\r\n", start);
        // The last line may lack its break: in "a\r\nb" the search from 3 finds nothing, b ends at
        // 4, and start becomes 6, which ends the loop.
        if (end < 0)
            end = text.GetLength();
        const CString key = text.Mid(start, end - start);
        if (!key.IsEmpty())
            keys.SetAt(key, id);
        start = end + 2;
    }
    return static_cast<int>(keys.GetCount());
}

int AppendKeyToList(const CString& key, int id, const CString& name) {
    if (key.IsEmpty())
        return 0;
    const CString folder = UserListFolder(id, name);
    if (folder.IsEmpty())
        return -1;
    InfoKeyMap keys;
    int found = 0;
    // A missing file gives -1 here and does not stop the append; opening it below creates it.
    if (LoadKeyList(keys, id, name) > 0 && keys.Lookup(key, found))
        return 1;
    CFile file;
    // modeNoTruncate keeps the existing keys; modeCreate alone would empty the file at each
    // append.
    if (!file.Open(ListPath(id, folder),
                   CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::typeBinary))
        return 0;
    file.SeekToEnd();
    const CString line = key + "\r\n";
    file.Write(line.GetString(), static_cast<UINT>(line.GetLength()));
    return 1;
}
