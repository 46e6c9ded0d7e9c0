/*
 * Fixes the paths of the chosen skin and reads button settings from its file. InitSkinPaths fills
 * one process-wide state, which the getters return and ReadButtonSetting falls back on when no
 * file is named, so it has to run first.
 */
#include "common/controls/skin_settings.h"

#include "common/config/file_name_check.h"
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

// Built on first use, so it does not depend on the order in which static objects are initialised.
SkinState& Skin() {
    static SkinState state;
    return state;
}

const platform::RestingState kSkinState(
    "skin paths", [] { return Skin().folder.IsEmpty() ? std::string() : std::string(Skin().folder); },
    [] { Skin() = {}; });

constexpr char kButtonSection[] = "按钮设置";

bool Exists(const CString& path) {
    return _access(path, 0) == 0;
}

} // namespace

CString InitSkinPaths(const CString& name) {
    SkinState& skin = Skin();
    // A skin name is one folder name below "Skins\".
    skin.name = name.IsEmpty() || IsSafeFileName(name) ? name : CString(kDefaultSkinName);
    // The closing backslash matters: without it CreateDirectoryTree would take the skin's name for
    // a file name and not make that folder.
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
    return CreateDirectoriesForFile(path, allLevels ? TRUE : FALSE) != 0;
}

bool ReadButtonSetting(UINT controlId, ButtonSkinItem& item, LPCTSTR settingsFile) {
    CString key;
    key.Format("%i", static_cast<int>(controlId));
    const CString file = settingsFile != nullptr ? CString(settingsFile) : GetSkinSettingsFile();
    const CString value = ReadIniText(kButtonSection, key, "", file);
    if (value.IsEmpty())
        return false;
    CStringArray parts;
    // Checked before the item is touched, so a failed read leaves the caller's values alone.
    if (CUOTools::SplitString(value, ";", parts) < 2)
        return false;
    item.frameWidth = atoi(parts[0]);
    item.frameCount = atoi(parts[1]);
    // An empty third field clears the tip, while an empty fourth keeps the number: "60;4;;" gives
    // no tip and leaves extra as it was.
    if (parts.GetSize() > 2)
        item.tip = parts[2];
    if (parts.GetSize() > 3 && !parts[3].IsEmpty())
        item.extra = atoi(parts[3]);
    return true;
}

CFont* CreateFontObject(LPCTSTR face, int size, int style) {
    return CUOTools::CreateFontByName(face, size, style);
}

// Without a mutex m_lock stays empty, and its destructor has nothing to unlock.
ScopedMutexLock::ScopedMutexLock(std::mutex* mutex) {
    if (mutex != nullptr)
        m_lock = std::unique_lock<std::mutex>(*mutex);
}

CSkinImageSet& CSkinImageSet::Get() {
    static CSkinImageSet set;
    return set;
}

void CSkinImageSet::DrawFrame(CDC*, int, int, int, int) const {}
