#include "common/controls/skin_settings.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"

namespace {

struct SkinState {
    CString name;
    CString folder;
    CString settingsFile;
};

SkinState& Skin() {
    static SkinState state;
    return state;
}

const platform::RestingState kSkinState(
    "skin paths", [] { return Skin().folder.IsEmpty() ? std::string() : std::string(Skin().folder); },
    [] { Skin() = {}; });

constexpr char kButtonSection[] = "按钮设置";

// A skin name is one folder name below "Skins\".
bool IsPlainFolderName(const CString& name) {
    return name.Find('\\') < 0 && name.Find('/') < 0 && name.Find("..") < 0;
}

bool Exists(const CString& path) {
    return _access(path, 0) == 0;
}

} // namespace

CString InitSkinPaths(const CString& name) {
    SkinState& skin = Skin();
    skin.name = IsPlainFolderName(name) ? name : CString(kDefaultSkinName);
    skin.folder.Format("%sSkins\\%s\\", static_cast<LPCSTR>(GetAppPath()), static_cast<LPCSTR>(skin.name));
    if (!Exists(skin.folder))
        CreateDirectoryTree(skin.folder, true);
    skin.settingsFile = skin.folder + skin.name + ".ini";
    return skin.folder;
}

CString GetSkinDir() {
    return Skin().folder;
}

CString GetSkinSettingsFile() {
    return Skin().settingsFile;
}

bool CreateDirectoryTree(const CString& path, bool allLevels) {
    if (Exists(path))
        return true;
    if (!allLevels) {
        ::CreateDirectory(path, nullptr);
        return true;
    }
    char drive[MAX_PATH] = {};
    char dir[MAX_PATH] = {};
    _splitpath(path, drive, dir, nullptr, nullptr);
    CString folders;
    folders.Format("%s%s", drive, dir);
    CStringArray parts;
    CUOTools::SplitString(folders, "\\", parts);
    // A path from the root keeps its leading separator.
    const bool rooted = !folders.IsEmpty() && folders[0] == '\\';
    CString built;
    for (int i = 0; i < parts.GetSize(); ++i) {
        if (parts[i].IsEmpty())
            continue;
        built += built.IsEmpty() && !rooted ? parts[i] : "\\" + parts[i];
        if (!Exists(built) && !::CreateDirectory(built, nullptr))
            return false;
    }
    return true;
}

bool ReadButtonSetting(UINT controlId, ButtonSkinItem& item, LPCTSTR settingsFile) {
    CString key;
    key.Format("%i", static_cast<int>(controlId));
    const CString file = settingsFile != nullptr ? CString(settingsFile) : GetSkinSettingsFile();
    const CString value = ReadIniText(kButtonSection, key, "", file);
    if (value.IsEmpty())
        return false;
    CStringArray parts;
    if (CUOTools::SplitString(value, ";", parts) < 2)
        return false;
    item.frameWidth = atoi(parts[0]);
    item.frameCount = atoi(parts[1]);
    if (parts.GetSize() > 2)
        item.tip = parts[2];
    if (parts.GetSize() > 3 && !parts[3].IsEmpty())
        item.extra = atoi(parts[3]);
    return true;
}

CFont* CreateFontObject(LPCTSTR face, int size, int style) {
    return CUOTools::CreateFontByName(face, size, style);
}

ScopedMutexLock::ScopedMutexLock(std::mutex* mutex) {
    if (mutex != nullptr)
        m_lock = std::unique_lock<std::mutex>(*mutex);
}

CSkinImageSet& CSkinImageSet::Get() {
    static CSkinImageSet set;
    return set;
}

void CSkinImageSet::DrawFrame(CDC*, int, int, int, int) const {}
