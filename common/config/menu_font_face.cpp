#include "common/config/menu_font_face.h"

#include <cstring>

#include "platform/gdi/font_families.h"

namespace {

constexpr BYTE kSymbolCharset = 2;

int CALLBACK NoteFamilyFound(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

} // namespace

bool IsFontFamilyInstalled(const char* face) {
    if (!face || !*face)
        return false;
    LOGFONT filter{};
    filter.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(filter.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesEx(nullptr, &filter, NoteFamilyFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

const char* ChooseMenuFontFace(const LOGFONT& menuFont, bool (*installed)(const char* face)) {
    if (menuFont.lfCharSet > kSymbolCharset)
        return menuFont.lfFaceName;
    return installed && installed(MenuFontNames[0]) ? MenuFontNames[0] : MenuFontNames[1];
}
