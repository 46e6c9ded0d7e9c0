#pragma once
// Constant lists shared by several windows: the dialling codes offered with a mobile number, the
// faces of the rich-text editor's font list and the text of a grid cell without a value.
#include <vector>

#include "platform/base/cstring.h"

struct DialCode {
    const char* region;
    const char* code; // "00" and the country calling code
};
// Two pairs of rows share a code, so readers tell rows apart by list position only.
inline constexpr int kDialCodeCount = 46;
extern const DialCode DialCodes[kDialCodeCount];
// The list text of a row: region, a space and the code.
CString DialCodeListText(int position);
// The code sent for a list position; empty when nothing valid is selected.
CString DialCodeAt(int position);

inline constexpr int kEditorFontNameCount = 8;
extern const char* const EditorFontNames[kEditorFontNameCount];
// Whether an installed face is offered by the editor's font list: equal to one of the names, case
// included.
bool IsEditorFontName(const char* face);
// The installed families the editor's font list offers, in the order the system reports them.
std::vector<CString> InstalledEditorFontFaces();

// A space and the full-width hyphen-minus.
extern const char EmptyCellText[];
