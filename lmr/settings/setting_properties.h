#pragma once
// The named colour, font and option entries of the settings object. The colour and font records
// are the formula engine's own; each built-in entry exists once for the life of the process and the
// lists that find entries by id only point at them.
#include "common/formula/output_line.h"
#include "platform/base/carray.h"
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CFont;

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

    // Writes the entry as an option line (key "name-id") through WriteConfigFileKey: a switch with
    // its state in the option words, any other entry after taking text as its value. Every caller
    // passes 8, so the line goes to the option file; the write's result.
    int Save(int fileKind, const CString& text);
    // Both texts non-empty and their first bytes equal.
    bool HasSameInitial(const CString& text) const;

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

// Stores the fields. With a list the entry joins it and a copy joins the built-in colours; with a
// second list and bAddToSecond it joins that list too.
void SetColorEntry(ColorProperty& entry, WORD id, COLORREF color, const CString& name,
                   ColorPropertyArray* pList, int penStyle = 0, int penWidth = 0,
                   ColorPropertyArray* pSecondList = nullptr, int bAddToSecond = 0);
// Stores the fields; the entry owns the font. With a list the entry joins it and the built-in fonts
// get a copy with a font of its own made from the same logical font.
void SetFontEntry(FontProperty& entry, WORD id, CFont* pFont, const CString& name, FontPropertyArray* pList);
// The entry's own font; null when it has none.
CFont* GetEntryOwnFont(const FontProperty& entry);
// The entry's font, or the program's default font when it has none.
CFont* GetEntryFont(const FontProperty& entry);

// The program's default font: 18-pixel bold "楷体_GB2312", made by the settings object.
CFont* GetDefaultFont();
