#pragma once
// Whole schemes of the configuration files: their lines read split into fields, applied to the
// settings object's colour, font and option entries, and written back from a settings list. The
// option lines travel with every scheme that is read. Nothing here redraws.
#include "platform/base/cstring.h"

#include <functional>
#include <memory>
#include <vector>

class CStringArray;

using SchemeLines = std::vector<std::unique_ptr<CStringArray>>;

// Appends one split line per key of the section in the file of the kind, then one per option
// line; the size of out, or 0 when either file is empty (the lines appended stay).
int ReadSchemeLines(const CString& section, SchemeLines& out, int kind);
// The column ids of a column group, in file order (the first field of each line); empty for a
// group that does not exist. No option lines come with them.
std::vector<int> ReadColumnGroupIds(const CString& name);
// Kind bits: 1 applies the colour scheme (and the option lines), 2 the font scheme, 4 returns the
// column group named by the colour name in out instead (the line count). An empty name takes the
// current one; -1 when there is none. Every apply clears option bit 0x00100000.
int ApplySchemes(const CString& colourScheme, const CString& fontScheme, int kind, SchemeLines* out);
// Kind 2 names a font scheme, any other kind a colour scheme or column group.
int ApplyScheme(const CString& name, int kind, SchemeLines* out);
// The font scheme a zoom scales: the one named, else the first of the font schemes, whose fonts
// are in force until the user picks one; empty when there is none.
CString FontSchemeToZoom(const CString& named);
// Puts the stored option lines into the option entries, as the program's start does whatever
// scheme files exist; a line with fewer than four fields (a value stored empty) leaves its entry at
// the built-in default. The number of lines read.
int ApplyStoredOptions();

// One item of a settings list: its record kind (1 colour, 2 font, 8 option) and entry id; for a
// column group just the column id.
struct SchemeListItem {
    int kind = 0;
    int id = 0;
};
// Writes the items as the lines of scheme `name` and makes it current for the kinds it saved;
// with kind 4 the items are a column group, whose section is rewritten with the columns that
// columnExists accepts. An empty list under the current scheme's name leaves no scheme current.
void SaveSchemeFromList(const CString& name, const std::vector<SchemeListItem>& list, int kind,
                        const std::function<bool(int columnId)>& columnExists = {});
