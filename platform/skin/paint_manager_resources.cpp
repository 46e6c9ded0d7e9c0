// What the paint manager keeps besides its controls: fonts, default attributes and pictures of its
// windows, and the settings every window of the process shares.
#include <cstring>

#include "platform/base/gbk.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_files.h"
#include "platform/skin/skin_log.h"

namespace DuiLib {
namespace {

HINSTANCE g_instance = nullptr;
const IEmojiTableUI* g_emojiTable = nullptr;

// The program gives the kit its instance and lends it the emoji tables once, for the life of the
// program; a test that does either takes it back.
const platform::RestingState kKitSettingsState(
    "skin instance and emoji tables",
    [] {
        std::string held;
        if (g_instance)
            held += "instance set; ";
        if (g_emojiTable)
            held += "emoji tables lent; ";
        return held;
    },
    [] {
        g_instance = nullptr;
        g_emojiTable = nullptr;
    });

// The face and size of the font every control draws with when its layout names none.
constexpr char kDefaultFace[] = "微软雅黑";
constexpr int kDefaultFontSize = 12;

HFONT makeFont(LPCSTR face, int size, bool bold, bool underline, bool italic) {
    LOGFONT log{};
    log.lfHeight = -size;
    log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    log.lfUnderline = underline ? TRUE : FALSE;
    log.lfItalic = italic ? TRUE : FALSE;
    log.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(log.lfFaceName, face ? face : "", LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

} // namespace

void CPaintManagerUI::SetInstance(HINSTANCE instance) {
    g_instance = instance;
}

HINSTANCE CPaintManagerUI::GetInstance() {
    return g_instance;
}

CString CPaintManagerUI::GetInstancePath() {
    return CString(platform::GbkNameFromNative(platform::ProgramFolder()));
}

void CPaintManagerUI::SetResourcePath(LPCSTR path) {
    SetSkinResourcePath(path);
}

CString CPaintManagerUI::GetResourcePath() {
    return SkinResourcePath();
}

void CPaintManagerUI::SetEmojiTable(const IEmojiTableUI* table) {
    g_emojiTable = table;
}

const IEmojiTableUI* CPaintManagerUI::GetEmojiTable() {
    return g_emojiTable;
}

void CPaintManagerUI::AddFont(int id, LPCSTR face, int size, bool bold, bool underline, bool italic,
                              bool isDefault) {
    HFONT font = makeFont(face, size, bold, underline, italic);
    if (!font)
        return;
    auto old = m_fonts.find(id);
    if (old != m_fonts.end()) {
        if (m_defaultFont == old->second)
            m_defaultFont = nullptr;
        DeleteObject(old->second);
    }
    m_fonts[id] = font;
    if (isDefault) {
        if (m_ownDefaultFont)
            DeleteObject(m_defaultFont);
        m_ownDefaultFont = false;
        m_defaultFont = font;
    }
}

HFONT CPaintManagerUI::GetFont(int id) {
    auto found = m_fonts.find(id);
    if (found != m_fonts.end())
        return found->second;
    if (!m_defaultFont) {
        m_defaultFont = makeFont(kDefaultFace, kDefaultFontSize, false, false, false);
        m_ownDefaultFont = true;
    }
    return m_defaultFont;
}

void CPaintManagerUI::AddDefaultAttributeList(LPCSTR className, LPCSTR attributes) {
    m_defaultAttributes[CString(className)] = attributes;
}

CString CPaintManagerUI::GetDefaultAttributeList(LPCSTR className) const {
    auto found = m_defaultAttributes.find(CString(className));
    return found != m_defaultAttributes.end() ? found->second : CString();
}

const SkinPicture* CPaintManagerUI::GetImage(const CString& file) {
    auto found = m_images.find(file);
    if (found != m_images.end())
        return found->second.get();
    auto picture = std::make_unique<SkinPicture>();
    if (!LoadSkinPicture(file, *picture)) {
        SkinLog("picture \"%s\" not shown: missing, too large or not a picture", file.GetString());
        picture.reset();
    }
    return (m_images[file] = std::move(picture)).get();
}

} // namespace DuiLib
