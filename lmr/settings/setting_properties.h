#pragma once
// The named colour, font and option entries of the settings object. Each built-in entry exists once
// for the life of the process; the lists that find them by id only point at them.
#include "platform/base/carray.h"
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CFont;

struct ColorProperty {
    SHORT m_id = -1;
    COLORREF m_color = 0xFFFFFF;
    // The pen style when the entry colours a line; -1 for entries that are not line colours.
    int m_penStyle = 0;
    int m_penWidth = 0;
    CString m_name;

    // Stores the fields. With a list the entry joins it and a copy joins the built-in colours; with
    // a second list and bAddToSecond it joins that list too.
    void Set(WORD id, COLORREF color, const CString& name, CArray<ColorProperty*, ColorProperty*>* pList,
             int penStyle = 0, int penWidth = 0,
             CArray<ColorProperty*, ColorProperty*>* pSecondList = nullptr, int bAddToSecond = 0);
};

struct FontProperty {
    FontProperty() = default;
    FontProperty(const FontProperty&) = delete;
    FontProperty& operator=(const FontProperty&) = delete;
    ~FontProperty();

    // Stores the fields; the entry owns the font. With a list the entry joins it and the built-in
    // fonts get a copy with a font of its own made from the same logical font.
    void Set(WORD id, CFont* pFont, const CString& name, CArray<FontProperty*, FontProperty*>* pList);
    // The entry's font, or the program's default font when it has none.
    CFont* GetFont() const;

    SHORT m_id = -1;
    CFont* m_pFont = nullptr;
    CString m_name;
};

struct ZovSettingProperty {
    static constexpr BYTE kSwitch = 1;
    static constexpr BYTE kValue = 2;

    ZovSettingProperty() = default;
    // Stores the fields. With a list the entry joins it and, with the map, is found there under its
    // key unless another entry already holds that key. The built-in options always get a copy.
    ZovSettingProperty(WORD id, const CString& name, DWORD key, DWORD key2,
                       CArray<ZovSettingProperty*, ZovSettingProperty*>* pList, BYTE kind,
                       const CString& value,
                       CMap<DWORD, DWORD, ZovSettingProperty*, ZovSettingProperty*>* pMap);

    CString m_name;
    WORD m_id = 0xFFFF;
    // 1: a switch kept as bits of the option words; 2: a value option.
    BYTE m_kind = 255;
    // A switch's mask in option word 1, or the control that edits a value option.
    DWORD m_key = 0;
    // A switch's mask in option word 2.
    DWORD m_key2 = 0;
    CString m_value;
};

using ColorPropertyArray = CArray<ColorProperty*, ColorProperty*>;
using FontPropertyArray = CArray<FontProperty*, FontProperty*>;
using OptionPropertyArray = CArray<ZovSettingProperty*, ZovSettingProperty*>;
using OptionPropertyMap = CMap<DWORD, DWORD, ZovSettingProperty*, ZovSettingProperty*>;

// The program's default font: 18-pixel bold "楷体_GB2312", made by the settings object.
CFont* GetDefaultFont();
