/*
 * Finds the current keyboard template by name and loads its key tables, building the path only
 * from a name that passes the file-name check.
 */
#include "lmr/chart/framework/current_keyboard.h"

#include "lmr/chart/framework/key_manager.h"
#include "lmr/settings/public_data.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"

namespace {

constexpr int kUserPathKeyboard = 16;

} // namespace

CString KeyboardFolder() {
    return GetUserPath(kUserPathKeyboard, 0);
}

CString KeyboardTemplatePath(const CString& name) {
    if (!IsSafeFileName(name))
        return CString();
    // Joined without a separator, so the folder path has to end in one.
    return KeyboardFolder() + name;
}

void LoadCurrentKeyboard(void*) {
    CString colour;
    CString font;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    const CString path = KeyboardTemplatePath(key);
    if (!path.IsEmpty())
        LoadSaveKeySettings(path, 1);
}
