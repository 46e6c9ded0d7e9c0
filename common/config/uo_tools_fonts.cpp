// The tool class's font factory that dialogs and panes use for a named face.
#include <cstring>
#include <memory>

#include "common/config/uo_tools.h"
#include "platform/gdi/gdi_classes.h"

namespace {

constexpr const char* kFallbackFace = "宋体";
constexpr int kFallbackSize = 16;
constexpr int kFontBold = 2;
constexpr int kFontItalic = 4;
constexpr int kFontUnderline = 8;

} // namespace

CFont* CUOTools::CreateFontByName(LPCTSTR lpszFace, int nSize, int nFlags) {
    if (!lpszFace || !*lpszFace) {
        lpszFace = kFallbackFace;
        nSize = kFallbackSize;
        nFlags = 0;
    }
    LOGFONT log{};
    log.lfHeight = -nSize;
    log.lfWeight = (nFlags & kFontBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = (nFlags & kFontItalic) ? 1 : 0;
    log.lfUnderline = (nFlags & kFontUnderline) ? 1 : 0;
    log.lfCharSet = DEFAULT_CHARSET;
    strncpy(log.lfFaceName, lpszFace, LF_FACESIZE - 1);
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&log))
        return nullptr;
    return font.release();
}
