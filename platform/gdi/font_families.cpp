/*
 * Lists a fixed table of font faces through a callback, in table order, after filtering by face
 * name and character set. Each match is reported with a freshly built font record and metrics, and
 * the callback's answer decides whether the loop goes on.
 */
#include "platform/gdi/font_families.h"

#include <cstring>
#include <strings.h>

namespace {

struct InstalledFamily {
    const char* face;
    BYTE charSet;
};

// The faces text output maps to a font it has; the Chinese ones carry the GB2312 set.
constexpr InstalledFamily kInstalledFamilies[] = {
    {"Arial", ANSI_CHARSET},         {"Courier New", ANSI_CHARSET},     {"MS Sans Serif", ANSI_CHARSET},
    {"Tahoma", ANSI_CHARSET},        {"Times New Roman", ANSI_CHARSET}, {"Verdana", ANSI_CHARSET},
    {"宋体", GB2312_CHARSET},        {"黑体", GB2312_CHARSET},          {"仿宋_GB2312", GB2312_CHARSET},
    {"楷体_GB2312", GB2312_CHARSET}, {"隶书", GB2312_CHARSET},
};

} // namespace

int EnumFontFamiliesEx(HDC, const LOGFONT* filter, FONTENUMPROC callback, LPARAM lParam, DWORD) {
    if (!callback)
        return 0;
    int answer = 1;
    for (const InstalledFamily& family : kInstalledFamilies) {
        if (filter && filter->lfFaceName[0] != 0 && strcasecmp(filter->lfFaceName, family.face) != 0)
            continue;
        // A zeroed filter asks for ANSI_CHARSET, which is 0, and so gets just the six Latin faces.
        if (filter && filter->lfCharSet != DEFAULT_CHARSET && filter->lfCharSet != family.charSet)
            continue;
        // Zeroed each time, so the names, copied to at most one byte short of their buffers, stay
        // terminated.
        ENUMLOGFONTEX font{};
        font.elfLogFont.lfHeight = 16;
        font.elfLogFont.lfWeight = FW_NORMAL;
        font.elfLogFont.lfCharSet = family.charSet;
        std::strncpy(font.elfLogFont.lfFaceName, family.face, LF_FACESIZE - 1);
        std::strncpy(font.elfFullName, family.face, sizeof font.elfFullName - 1);
        std::strcpy(font.elfStyle, "Regular");
        TEXTMETRIC metrics{};
        metrics.tmHeight = 16;
        metrics.tmWeight = FW_NORMAL;
        metrics.tmCharSet = family.charSet;
        // elfLogFont is the record's first member, so the callback may cast the pointer back to
        // ENUMLOGFONTEX, but the record lives only for this pass.
        answer = callback(&font.elfLogFont, &metrics, TRUETYPE_FONTTYPE, lParam);
        if (answer == 0)
            break;
    }
    return answer;
}
