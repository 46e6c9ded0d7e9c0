#pragma once
// The named colours of the colour scheme in force. The scheme files live in the trading program's
// folder ("Rorovozi\" under the program folder); the selector "JySetting\JiaoYi.ini" names the scheme.
// Every load fills each colour from the scheme file, takes the built-in default for a colour the file
// lacks, and writes the complete set back, so a scheme file always ends up holding every key.
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The colours in the order the scheme file keeps them; the list and its header read the ones named.
enum GfxSchemeColor : int {
    kColorWindowBack = 0,
    kColorHeaderText = 11,
    kColorHeaderBack = 12,
    kColorListText = 13,
    kColorListTextBack = 14,
    kColorListBack = 15,
    kColorListSelectedBack = 16,
    kColorListLine = 17,
    kColorListOddBack = 18,
    kColorListOddText = 19,
    kColorListFocusText = 20,
    kColorListHintText = 21,
    kSchemeColorCount = 41,
};

struct ColorParam {
    CString name;
    COLORREF* color;
    CString defaultText;
};

class CColorManager {
public:
    // (Re)reads the scheme and writes the whole set back.
    void LoadColors();
    // The scheme file's path; refreshes the current scheme name from the selector when it exists.
    CString GetSchemeFile();
    COLORREF Color(int index) const { return m_colors[index]; }
    const CString& SchemeName() const { return m_schemeName; }
    int ParamCount() const { return static_cast<int>(m_params.size()); }
    // Back to the state before the first load (the scheme name empty).
    void Forget();

    static COLORREF ParseColor(const CString& text);
    static CString FormatColor(COLORREF color);

private:
    COLORREF m_colors[kSchemeColorCount] = {};
    std::vector<ColorParam> m_params;
    CString m_schemeName;
};

// The process-wide instance.
CColorManager& GetColorManager();
