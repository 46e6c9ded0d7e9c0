#include "lmr/settings/setting_properties.h"

#include "lmr/settings/public_data.h"
#include "platform/gdi/gdi_classes.h"

void ColorProperty::Set(WORD id, COLORREF color, const CString& name, ColorPropertyArray* pList, int penStyle,
                        int penWidth, ColorPropertyArray* pSecondList, int bAddToSecond) {
    m_id = static_cast<SHORT>(id);
    m_color = color;
    m_penStyle = penStyle;
    m_penWidth = penWidth;
    m_name = name;
    if (pList != nullptr) {
        pList->Add(this);
        auto* pDefault = new ColorProperty;
        pDefault->m_id = m_id;
        pDefault->m_color = color;
        pDefault->m_name = name;
        pDefault->m_penStyle = penStyle;
        pDefault->m_penWidth = penWidth;
        GetPublicData()->m_defaultColors.Add(pDefault);
    }
    if (pSecondList != nullptr && bAddToSecond != 0)
        pSecondList->Add(this);
}

FontProperty::~FontProperty() {
    delete m_pFont;
}

void FontProperty::Set(WORD id, CFont* pFont, const CString& name, FontPropertyArray* pList) {
    m_id = static_cast<SHORT>(id);
    if (m_pFont != pFont)
        delete m_pFont;
    m_pFont = pFont;
    m_name = name;
    if (pList == nullptr)
        return;
    pList->Add(this);
    auto* pDefault = new FontProperty;
    pDefault->m_id = m_id;
    pDefault->m_name = name;
    LOGFONT logFont{};
    if (pFont != nullptr && pFont->GetLogFont(&logFont) != 0) {
        auto copy = std::make_unique<CFont>();
        if (copy->CreateFontIndirect(&logFont))
            pDefault->m_pFont = copy.release();
    }
    GetPublicData()->m_defaultFonts.Add(pDefault);
}

CFont* FontProperty::GetFont() const {
    return m_pFont != nullptr ? m_pFont : GetDefaultFont();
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
    GetPublicData()->m_defaultOptions.Add(new ZovSettingProperty(*this));
}
