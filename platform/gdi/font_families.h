#pragma once
// The installed font families as the program sees them: the faces that text output draws with a
// font of its own (the Latin faces with DejaVu, the Chinese ones with WenQuanYi Micro Hei).
#include "platform/gdi/text_api.h"

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    CHAR elfFullName[64];
    CHAR elfStyle[32];
    CHAR elfScript[32];
};

// Called once per family; a zero answer ends the enumeration. The font record is an ENUMLOGFONTEX.
typedef int(CALLBACK* FONTENUMPROC)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType,
                                    LPARAM lParam);

// Every family when the filter's face is empty, else the family of that face (compared without
// regard to case, as the system does); the filter's character set DEFAULT_CHARSET takes any set.
// The last answer of the callback; 1 when it was never called. The device context may be null.
int EnumFontFamiliesEx(HDC dc, const LOGFONT* filter, FONTENUMPROC callback, LPARAM lParam, DWORD flags);
