#pragma once
// The four faces the owner-drawn list draws and prints with, made from one description: normal,
// bold (weight 700), and italic and underlined at the default weight.
#include "platform/gdi/gdi_objects.h"

struct GfxFontSet {
    HFONT normal = nullptr;
    HFONT bold = nullptr;
    HFONT italic = nullptr;
    HFONT underline = nullptr;

    GfxFontSet() = default;
    GfxFontSet(const GfxFontSet&) = delete;
    GfxFontSet& operator=(const GfxFontSet&) = delete;
    ~GfxFontSet() { Delete(); }

    void Make(const LOGFONT& description) {
        Delete();
        LOGFONT each = description;
        normal = ::CreateFontIndirect(&each);
        each.lfWeight = FW_BOLD;
        bold = ::CreateFontIndirect(&each);
        each.lfWeight = 0;
        each.lfUnderline = TRUE;
        underline = ::CreateFontIndirect(&each);
        each.lfUnderline = FALSE;
        each.lfItalic = TRUE;
        italic = ::CreateFontIndirect(&each);
    }
    void Delete() {
        for (HFONT* font : {&normal, &bold, &italic, &underline}) {
            if (*font)
                ::DeleteObject(*font);
            *font = nullptr;
        }
    }
    // The face an owner's answer asks for: bold, else italic, else underlined, else normal.
    HFONT ForAnswer(DWORD flags) const;
};
