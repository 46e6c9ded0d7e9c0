/*
 * Fills the colour, font and option entries and registers them with the settings object. An entry
 * joins its lists by address, so it has to outlive them, while the built-in lists get separate
 * heap copies that later changes to the entry do not touch. Fonts are kept in an owning holder
 * behind the record's general object pointer, and the font functions go through that holder.
 */
#include "lmr/settings/setting_properties.h"

#include "lmr/settings/public_data.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>

namespace {

// The font records hold their font as an owned class-library object.
class OwnedEntryFont : public CObject {
public:
    explicit OwnedEntryFont(CFont* pFont) : m_pFont(pFont) {}
    // Two holders of one font would delete it twice.
    OwnedEntryFont(const OwnedEntryFont&) = delete;
    OwnedEntryFont& operator=(const OwnedEntryFont&) = delete;
    ~OwnedEntryFont() override { delete m_pFont; }
    CFont* m_pFont;
};

CFont* fontOf(const FontProperty& entry) {
    // An empty record or an object of another class gives null here, not a wrong font.
    const auto* owned = dynamic_cast<const OwnedEntryFont*>(entry.font);
    return owned != nullptr ? owned->m_pFont : nullptr;
}

} // namespace

void SetColorEntry(ColorProperty& entry, WORD id, COLORREF color, const CString& name,
                   ColorPropertyArray* pList, int penStyle, int penWidth, ColorPropertyArray* pSecondList,
                   int bAddToSecond) {
    // Ids above 32767 turn negative in the record: 40000 is kept as -25536.
    entry.id = static_cast<SHORT>(id);
    entry.colour = color;
    entry.penStyle = penStyle;
    entry.width = penWidth;
    entry.name = name;
    if (pList != nullptr) {
        pList->Add(&entry);
        // The copy is given width before style, the reverse of this function's own parameters.
        GetPublicData()->m_defaultColors.Add(
            new ColorProperty(static_cast<SHORT>(id), color, penWidth, penStyle, name));
    }
    if (pSecondList != nullptr && bAddToSecond != 0)
        pSecondList->Add(&entry);
}

void SetFontEntry(FontProperty& entry, WORD id, CFont* pFont, const CString& name, FontPropertyArray* pList) {
    entry.id = static_cast<SHORT>(id);
    // Setting the font the entry already holds must keep the holder, since deleting it would
    // destroy the very font being stored.
    if (fontOf(entry) != pFont) {
        delete entry.font;
        entry.font = pFont != nullptr ? new OwnedEntryFont(pFont) : nullptr;
    }
    entry.name = name;
    if (pList == nullptr)
        return;
    pList->Add(&entry);
    CFont* pCopy = nullptr;
    LOGFONT logFont{};
    // The copy needs a font of its own because each holder deletes what it holds. If reading or
    // creating fails, the built-in record is still added, without a font.
    if (pFont != nullptr && pFont->GetLogFont(&logFont) != 0) {
        auto copy = std::make_unique<CFont>();
        if (copy->CreateFontIndirect(&logFont))
            pCopy = copy.release();
    }
    GetPublicData()->m_defaultFonts.Add(new FontProperty(
        static_cast<SHORT>(id), pCopy != nullptr ? new OwnedEntryFont(pCopy) : nullptr, name));
}

CFont* GetEntryOwnFont(const FontProperty& entry) {
    return fontOf(entry);
}

// The result stays the property of the entry or the program, so callers must not delete it.
CFont* GetEntryFont(const FontProperty& entry) {
    CFont* pFont = fontOf(entry);
    return pFont != nullptr ? pFont : GetDefaultFont();
}

ZovSettingProperty::ZovSettingProperty(WORD id, const CString& name, DWORD key, DWORD key2,
                                       OptionPropertyArray* pList, BYTE kind, const CString& value,
                                       OptionPropertyMap* pMap)
    : m_name(name), m_id(id), m_kind(kind), m_key(key), m_key2(key2), m_value(value) {
    if (pList != nullptr) {
        pList->Add(this);
        ZovSettingProperty* pExisting = nullptr;
        if (pMap != nullptr && !pMap->Lookup(key, pExisting))
            pMap->SetAt(key, this);
    }
    // The implicit copy constructor makes this copy, so it joins no list and does not come back
    // here.
    GetPublicData()->m_defaultOptions.Add(new ZovSettingProperty(*this));
}
