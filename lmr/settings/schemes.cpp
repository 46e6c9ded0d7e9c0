/*
 * Moves whole schemes between the profile files and the live entries of the settings object.
 * Reading goes through AppendSectionLines, which splits each value at semicolons; ApplyColourLines
 * and ApplyFontLines then pick the lines they know by the record kind in the first field and
 * change the matching entries by id. SaveSchemeFromList writes the same field layout back, so
 * reader and writer must change together. Font sizes are stored without zoom: they are multiplied
 * when applied and divided when saved.
 */
#include "lmr/settings/schemes.h"

#include "common/formula/formula_text.h"
#include "common/messages/leading_number.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "platform/base/coll_types.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/base/text_conversion.h"
#include "platform/gdi/gdi_classes.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Values longer than this are cut by the profile read.
constexpr DWORD kSchemeValueBuffer = 1023;
constexpr DWORD kSchemeAppliedClearedBit = 0x00100000;
// Smallest field counts accepted. A colour line is kind, id, pen style, width and colour; a font
// line is kind, id, thirteen numbers and the face name, which makes 16; an option line is kind,
// id, option kind and value.
constexpr int kColourLineFields = 5;
constexpr int kFontLineFields = 16;
constexpr int kOptionLineFields = 4;

// One split line per key of the section, appended in file order; false for an empty file.
bool AppendSectionLines(const CString& path, const char* section, SchemeLines& out) {
    const long long size = GetConfigFileSize(path);
    if (size < 1)
        return false;
    // The key names of one section are taken to fit in the size of the whole file, so that size
    // bounds both the buffer and the walk.
    std::vector<char> keys(static_cast<size_t>(size) + 1, 0);
    GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), path);
    char value[kSchemeValueBuffer];
    // With a null key the profile call returns the key names one after another, each ended by a
    // zero, with an empty name last. For "k1", "k2" the offset goes 0, 3, 6 and stops there. A
    // section that is absent gives no lines but still counts as success.
    for (size_t at = 0; at < static_cast<size_t>(size) && keys[at] != 0;) {
        const char* key = keys.data() + at;
        GetPrivateProfileString(section, key, "", value, kSchemeValueBuffer, path);
        auto fields = std::make_unique<CStringArray>();
        SplitStringToArray(value, ";", *fields);
        out.push_back(std::move(fields));
        at += std::strlen(key) + 1;
    }
    return true;
}

int FieldNumber(const CStringArray& fields, int position) {
    return LeadingNumber(static_cast<LPCSTR>(fields[position]));
}

// A face name held in a logical font: at most 31 bytes, never half a double-byte character.
void CopyFaceName(char (&face)[LF_FACESIZE], const CString& name) {
    const auto* text = reinterpret_cast<const BYTE*>(static_cast<LPCSTR>(name));
    size_t length = 0;
    while (text[length] != 0) {
        // A lead byte and its trail byte are taken as one step. With 30 bytes copied, a
        // double-byte character would need 32, so the loop stops and the name ends at 30.
        const size_t step = IsDBCSLeadByte(text[length]) && text[length + 1] != 0 ? 2 : 1;
        if (length + step > LF_FACESIZE - 1)
            break;
        length += step;
    }
    std::memcpy(face, text, length);
    face[length] = 0;
}

// Handles option lines as well as colour lines, which lets ApplyStoredOptions use it too. Lines
// that are too short, of another kind or with an unknown id are passed over, and the entries they
// would have set keep their values.
void ApplyColourLines(CPublicData& data, const SchemeLines& lines) {
    for (const auto& line : lines) {
        const CStringArray& fields = *line;
        if (fields.GetSize() == 0)
            continue;
        const int record = FieldNumber(fields, 0);
        if (record == kConfigOptions && fields.GetSize() >= kOptionLineFields) {
            ZovSettingProperty* option = data.FindOptionById(static_cast<short>(FieldNumber(fields, 1)));
            if (!option)
                continue;
            // A switch has its state in the shared option bits, under both of its key words; other
            // option kinds keep their value as text in the entry.
            if (FieldNumber(fields, 2) == ZovSettingProperty::kSwitch) {
                if (FieldNumber(fields, 3) != 0)
                    data.SetOptionBits(option->m_key, option->m_key2);
                else
                    data.ClearOptionBits(option->m_key, option->m_key2);
            } else {
                option->m_value = fields[3];
            }
        } else if (record == kConfigColours && fields.GetSize() >= kColourLineFields) {
            if (ColorProperty* colour = data.GetColorProperty(static_cast<short>(FieldNumber(fields, 1)))) {
                colour->penStyle = FieldNumber(fields, 2);
                colour->width = FieldNumber(fields, 3);
                colour->colour = static_cast<COLORREF>(FieldNumber(fields, 4));
            }
        }
    }
}

void ApplyFontLines(CPublicData& data, const SchemeLines& lines, double zoom) {
    for (const auto& line : lines) {
        const CStringArray& fields = *line;
        if (fields.GetSize() < kFontLineFields || FieldNumber(fields, 0) != kConfigFonts)
            continue;
        LOGFONT logFont{};
        // The product is cut toward zero: a stored height of -14 at zoom 1.5 becomes -21, and -13
        // becomes -19.
        logFont.lfHeight = static_cast<LONG>(FieldNumber(fields, 2) * zoom);
        logFont.lfWidth = static_cast<LONG>(FieldNumber(fields, 3) * zoom);
        logFont.lfEscapement = FieldNumber(fields, 4);
        logFont.lfOrientation = FieldNumber(fields, 5);
        logFont.lfWeight = FieldNumber(fields, 6);
        // The order follows fields 7 to 14 of the line and must match the order in which
        // SaveSchemeFromList prints them.
        BYTE* bytes[] = {&logFont.lfItalic,  &logFont.lfUnderline,     &logFont.lfStrikeOut,
                         &logFont.lfCharSet, &logFont.lfOutPrecision,  &logFont.lfClipPrecision,
                         &logFont.lfQuality, &logFont.lfPitchAndFamily};
        for (int i = 0; i < 8; ++i)
            *bytes[i] = static_cast<BYTE>(FieldNumber(fields, 7 + i) & 0xFF);
        CopyFaceName(logFont.lfFaceName, fields[15]);
        auto font = std::make_unique<CFont>();
        // If the font cannot be created the entry gets a null font, and GetEntryFont then supplies
        // its fallback.
        if (!font->CreateFontIndirect(&logFont))
            font.reset();
        // The entry takes over the font. When no entry has the id, the unique_ptr deletes it
        // instead. The null list keeps an entry that is already listed from being added again.
        if (FontProperty* entry = data.FindFontProperty(static_cast<short>(FieldNumber(fields, 1))))
            SetFontEntry(*entry, static_cast<WORD>(entry->id), font.release(), entry->name, nullptr);
    }
}

} // namespace

int ReadSchemeLines(const CString& section, SchemeLines& out, int kind) {
    if (!AppendSectionLines(GetConfigFilePath(kind), section, out))
        return 0;
    // Option lines go behind the scheme's own lines in the same vector, so 3 colour lines and 5
    // option lines give 8, plus whatever out held before the call.
    if (!AppendSectionLines(GetConfigFilePath(kConfigOptions), kOptionLinesSection, out))
        return 0;
    return static_cast<int>(out.size());
}

std::vector<int> ReadColumnGroupIds(const CString& name) {
    SchemeLines lines;
    std::vector<int> ids;
    if (name.IsEmpty() || !AppendSectionLines(GetConfigFilePath(kConfigColumnGroups), name, lines))
        return ids;
    for (const auto& fields : lines) {
        if (fields->GetSize() > 0)
            ids.push_back(FieldNumber(*fields, 0));
    }
    return ids;
}

int ApplySchemes(const CString& colourScheme, const CString& fontScheme, int kind, SchemeLines* out) {
    CPublicData& data = *GetPublicData();
    CString currentColour, currentFont, currentKeys;
    // The three names stay empty when no window style is loaded, which is how the -1 below can
    // come about.
    data.GetCurrentTemplates(currentColour, currentFont, currentKeys);
    CString colour = colourScheme;
    if (colour.IsEmpty())
        colour = (kind & kConfigColours) ? currentColour : GetCurrentSchemeName(kind);
    if (colour.IsEmpty())
        return -1;
    const CString font = fontScheme.IsEmpty() ? currentFont : fontScheme;
    // A column group is only read, so this returns before any entry or option bit is touched.
    if ((kind & kConfigColumnGroups) && out)
        return ReadSchemeLines(colour, *out, kConfigColumnGroups);
    const double zoom = data.GetFontZoom();
    if (kind & kConfigColours) {
        SchemeLines lines;
        // The result is not checked on purpose of the lines already read: when the option file is
        // empty it is 0, yet the colour lines are in the vector and still get applied.
        ReadSchemeLines(colour, lines, kConfigColours);
        ApplyColourLines(data, lines);
    }
    if (kind & kConfigFonts) {
        SchemeLines lines;
        ReadSchemeLines(font, lines, kConfigFonts);
        ApplyFontLines(data, lines, zoom);
    }
    data.ClearOptionBits(kSchemeAppliedClearedBit, 0);
    return 0;
}

int ApplyStoredOptions() {
    SchemeLines lines;
    if (!AppendSectionLines(GetConfigFilePath(kConfigOptions), kOptionLinesSection, lines))
        return 0;
    ApplyColourLines(*GetPublicData(), lines);
    // Counts the lines read, including those ApplyColourLines passed over.
    return static_cast<int>(lines.size());
}

CString FontSchemeToZoom(const CString& named) {
    if (!named.IsEmpty())
        return named;
    CStringArray names;
    return ReadConfigSectionNames(&names, kConfigFonts) > 0 ? names[0] : CString();
}

int ApplyScheme(const CString& name, int kind, SchemeLines* out) {
    if (kind == kConfigFonts)
        return ApplySchemes("", name, kConfigFonts, out);
    return ApplySchemes(name, "", kind, out);
}

void SaveSchemeFromList(const CString& name, const std::vector<SchemeListItem>& list, int kind,
                        const std::function<bool(int columnId)>& columnExists) {
    if (name.IsEmpty())
        return;
    CPublicData& data = *GetPublicData();
    const double zoom = data.GetFontZoom();
    const CString colourFile =
        GetConfigFilePath(kind == kConfigColumnGroups ? kConfigColumnGroups : kConfigColours);
    const CString fontFile = GetConfigFilePath(kConfigFonts);
    const CString optionFile = GetConfigFilePath(kConfigOptions);
    // A null key deletes the whole section. Without this, columns beyond the end of a shorter new
    // list would stay in the group.
    if (kind == kConfigColumnGroups)
        WritePrivateProfileString(name, nullptr, nullptr, colourFile);
    int savedKind = 0;
    bool fontSectionCleared = false;
    for (size_t position = 0; position < list.size(); ++position) {
        const SchemeListItem& item = list[position];
        if (kind == kConfigColumnGroups) {
            if (columnExists && !columnExists(item.id))
                continue;
            CString key, value;
            // The key is the position in the list, so a rejected column leaves a gap such as 0, 2.
            // ReadColumnGroupIds goes by file order and values, not by keys, so gaps do no harm.
            key.Format("%i", static_cast<int>(position));
            value.Format("%i", item.id);
            WritePrivateProfileString(name, key, value, colourFile);
        } else if (item.kind == kConfigColours) {
            if (const ColorProperty* colour = data.GetColorProperty(static_cast<short>(item.id))) {
                CString value;
                value.Format("%i;%i;%i;%i;%i", kConfigColours, colour->id, static_cast<int>(colour->penStyle),
                             static_cast<int>(colour->width), static_cast<int>(colour->colour));
                WritePrivateProfileString(name, ConfigEntryKey(colour->name, colour->id), value, colourFile);
                savedKind = kConfigColours;
            }
        } else if (item.kind == kConfigFonts) {
            // The old font section is dropped once, just before the first font line. Doing it for
            // each item would erase the lines written so far, and a list without fonts leaves the
            // section alone.
            if (!fontSectionCleared) {
                WritePrivateProfileString(name, nullptr, nullptr, fontFile);
                fontSectionCleared = true;
            }
            if (const FontProperty* entry = data.FindFontProperty(static_cast<short>(item.id))) {
                LOGFONT f{};
                // An entry with no font of its own is written with zeros and an empty face name,
                // not with the values of the fallback font.
                if (CFont* font = GetEntryOwnFont(*entry))
                    font->GetLogFont(&f);
                CString value;
                value.Format("%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%i;%s", kConfigFonts, item.id,
                             static_cast<int>(f.lfHeight / zoom), static_cast<int>(f.lfWidth / zoom),
                             static_cast<int>(f.lfEscapement), static_cast<int>(f.lfOrientation),
                             static_cast<int>(f.lfWeight), f.lfItalic, f.lfUnderline, f.lfStrikeOut,
                             f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                             f.lfPitchAndFamily, f.lfFaceName);
                WritePrivateProfileString(name, ConfigEntryKey(entry->name, item.id), value, fontFile);
                savedKind = kConfigFonts;
            }
        } else if (item.kind == kConfigOptions) {
            // Options are written to the one shared section and not under the scheme's name, so
            // saving any scheme changes the options that come with all of them.
            if (const ZovSettingProperty* option = data.FindOptionById(static_cast<short>(item.id)))
                WritePrivateProfileString(kOptionLinesSection, ConfigEntryKey(option->m_name, option->m_id),
                                          OptionLineOf(*option, kConfigOptions), optionFile);
        }
    }
    // For a column group the section has already been deleted above, so an empty list removes the
    // group itself.
    if (list.empty()) {
        if (GetCurrentSchemeName(kind) == name)
            ForgetCurrentScheme(kind);
        return;
    }
    // The empty arguments leave the other current templates as they are.
    if (savedKind & kConfigColours)
        data.SetCurrentTemplates(name, "", "");
    if (savedKind & kConfigFonts)
        data.SetCurrentTemplates("", name, "");
}
