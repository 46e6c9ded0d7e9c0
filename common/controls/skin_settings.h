#pragma once
// The skin the program is dressed in: its folder under "Skins\" of the program folder and its
// settings file, fixed once at start, and the owner-drawn buttons' frame geometry and tips read from
// that file. Beside them the small utilities the owner-drawn combo box uses: a font factory, a
// scoped lock for its search thread and the process-wide skin image set.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <mutex>

class CDC;
class CFont;

// The skin of a fresh install; also used in place of a name that would leave the skins folder.
inline constexpr char kDefaultSkinName[] = "3.14经典皮肤";

// Keeps the name and fixes the skin folder ("<program>Skins\<name>\", made when missing) and the
// settings file ("<folder><name>.ini"). A name holding a path separator or ".." is replaced by the
// default skin's, so no folder outside "Skins\" is ever made. Returns the skin folder.
CString InitSkinPaths(const CString& name);
// Empty before InitSkinPaths.
CString GetSkinDir();
CString GetSkinSettingsFile();

// True when the path exists or its folders could be made. Without allLevels the path is made as one
// folder (whatever that gives). With allLevels every missing folder of its drive and directory parts
// is made; a last part not followed by a backslash is a file name and is not made.
bool CreateDirectoryTree(const CString& path, bool allLevels);

// One button's frame geometry and tip; the caller pre-sets what it keeps when the skin says nothing.
struct ButtonSkinItem {
    int frameWidth = 0;
    int frameCount = 0;
    int extra = 0;
    CString tip;
};
// Entry "<id>" of section "按钮设置" in the file (the skin settings file when null): "width;count",
// then optionally ";tip" and ";number". False, the record unchanged, for a missing entry or one of
// fewer than two fields.
bool ReadButtonSetting(UINT controlId, ButtonSkinItem& item, LPCTSTR settingsFile);

// A font the caller owns, or null: see CUOTools::CreateFontByName.
CFont* CreateFontObject(LPCTSTR face, int size, int style);

// Holds the mutex, when one is given, for its lifetime.
class ScopedMutexLock {
public:
    explicit ScopedMutexLock(std::mutex* mutex);
    ScopedMutexLock(const ScopedMutexLock&) = delete;
    ScopedMutexLock& operator=(const ScopedMutexLock&) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
};

// The skin images the buttons and the combo box may draw from. The set is never filled, so it is
// never active and drawing from it draws nothing.
class CSkinImageSet {
public:
    static CSkinImageSet& Get();
    bool IsActive() const { return false; }
    void DrawFrame(CDC* dc, int x, int y, int width, int height) const;
};
