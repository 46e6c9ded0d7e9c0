/*
 * Reads and writes profile values whose section, and in some methods also key, is given by a
 * string table id, and sets two look colours. The methods ending in ByIds load the key text first
 * and then take the same path as those ending in ById, down to helpers that load the section text
 * and call the app. Without an app, a key or a string for the id, reads give 0 or an empty text
 * and not the caller's default, and writes give 0.
 */
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/program_profile.h"
#include "platform/base/string_table.h"

#include <cstdio>
#include <cstdlib>

namespace {

// These texts are the names under which values are stored, so changing one cuts the program off
// from values saved under the old name.
const platform::StringTableRegistrar g_profileStrings{
    {kProfileSystemSection, "system"},        {kProfileFontAddSize, "Font_Add_Size"},
    {kProfileDefaultIndexCode, "DefBigCode"}, {kProfileGridRowHeight, "表格行高度"},
    {kProfileGridColumnWidth, "表格列宽度"},  {kProfileGridHeaderHeight, "表格头高度"},
};

constexpr WORD kQuoteHoverBackground = 184;
constexpr WORD kTickTimeColour = 185;

bool loadText(UINT id, CString& text) {
    return text.LoadString(id) != FALSE;
}

int readProfileInt(UINT sectionId, LPCSTR key, int defaultValue) {
    IMarvaneApp* app = GetMarvaneApp();
    CString section;
    if (app == nullptr || key == nullptr || !loadText(sectionId, section))
        return 0;
    // The app takes its default as text; 16 characters hold the longest 32-bit number,
    // "-2147483648", with its terminator.
    char fallback[16];
    std::snprintf(fallback, sizeof(fallback), "%d", defaultValue);
    const CString value = app->GetProfileString(section, key, fallback);
    // The default also replaces an empty stored value, but stored text that does not start with a
    // number gives 0.
    return value.IsEmpty() ? defaultValue : std::atoi(value);
}

CString readProfileString(UINT sectionId, LPCSTR key, LPCSTR defaultValue) {
    IMarvaneApp* app = GetMarvaneApp();
    CString section;
    if (app == nullptr || key == nullptr || !loadText(sectionId, section))
        return CString();
    return app->GetProfileString(section, key, defaultValue != nullptr ? defaultValue : "");
}

int writeProfileString(UINT sectionId, LPCSTR key, LPCSTR value) {
    IMarvaneApp* app = GetMarvaneApp();
    CString section;
    if (app == nullptr || key == nullptr || !loadText(sectionId, section))
        return 0;
    return app->WriteProfileString(section, key, value) ? 1 : 0;
}

} // namespace

int CPublicData::GetProfileIntByIds(UINT sectionId, UINT keyId, int defaultValue) {
    CString key;
    return loadText(keyId, key) ? readProfileInt(sectionId, key, defaultValue) : 0;
}

int CPublicData::GetProfileIntById(UINT sectionId, LPCSTR key, int defaultValue) {
    return readProfileInt(sectionId, key, defaultValue);
}

int CPublicData::WriteProfileIntByIds(UINT sectionId, UINT keyId, int value) {
    CString key;
    return loadText(keyId, key) ? WriteProfileIntById(sectionId, key, value) : 0;
}

int CPublicData::WriteProfileIntById(UINT sectionId, LPCSTR key, int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return writeProfileString(sectionId, key, text);
}

CString CPublicData::GetProfileStringByIds(UINT sectionId, UINT keyId, LPCSTR defaultValue) {
    CString key;
    return loadText(keyId, key) ? readProfileString(sectionId, key, defaultValue) : CString();
}

CString CPublicData::GetProfileStringById(UINT sectionId, LPCSTR key, LPCSTR defaultValue) {
    return readProfileString(sectionId, key, defaultValue);
}

int CPublicData::WriteProfileStringByIds(UINT sectionId, UINT keyId, LPCSTR value) {
    CString key;
    return loadText(keyId, key) ? writeProfileString(sectionId, key, value) : 0;
}

int CPublicData::WriteProfileStringById(UINT sectionId, LPCSTR key, LPCSTR value) {
    return writeProfileString(sectionId, key, value);
}

// The colours are set in place; an entry already listed is not listed again, so repeated calls
// leave the lists as they were.
void CPublicData::ApplyLookColours() {
    int login = 0;
    ReadIniInt("登录设置", "Login", login, ProgramProfileFile());
    // A COLORREF has blue in its high byte and red in its low one: 0xFEF2EF is red EF, green F2,
    // blue FE.
    const COLORREF hover = g_colorScheme == kDarkStyleCommand ? 0x1E1E1E : 0xFEF2EF;
    for (const auto& [id, colour] : {std::pair<WORD, COLORREF>{kQuoteHoverBackground, hover},
                                     std::pair<WORD, COLORREF>{kTickTimeColour, 0x58C6FE}}) {
        ColorProperty& entry = m_colors[id];
        // The addresses are compared, so another entry listed under the same id does not count as
        // this one.
        const bool listed = GetColorProperty(static_cast<short>(id)) == &entry;
        bool editable = false;
        for (INT_PTR i = 0; i < m_editableColorList.GetSize() && !editable; ++i)
            editable = m_editableColorList[i] == &entry;
        entry.colour = colour;
        entry.penStyle = -1;
        entry.width = 0;
        // SetColorEntry is given the list to enter the colour in, so it is called just for an
        // unlisted entry; a listed one has already been changed above.
        if (!listed)
            SetColorEntry(entry, id, colour, entry.name, &m_colorList, -1, 0);
        // With a login value of 0 nothing is added, but an entry that is already editable is not
        // taken out either.
        if (login != 0 && !editable)
            m_editableColorList.Add(&entry);
    }
}

int CPublicData::ReadFontAddSize(int, int) {
    GetProfileIntByIds(kProfileSystemSection, kProfileFontAddSize, 4);
    return 0;
}
