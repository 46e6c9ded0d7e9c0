#pragma once
// The column property file: per column group (the section) and column id (the key), seven fields
// "caption;dataMask;dataFormat;columnMask;headerFormat;colorId;width" the user may have edited.
#include "lmr/grid/zov_table_col_property.h"

#include <vector>

// "ColProperty.cfg" in the settings folder.
CString ColPropertyFilePath();
// Nonzero when the file holds a non-empty value for the id under the section; the value is left in
// value, however long it is.
BOOL ReadColPropertyCfg(WORD id, CString& value, const CString& section);
// Writes the record's line (looked up by id when null; nothing without one) under the section
// (the id's range group when empty) in the file (the settings file when empty), after setting
// savedWidth to width.
void WriteColPropertyCfg(WORD id, CZovTableColProperty* record = nullptr, const CString& section = CString(),
                         const CString& file = CString());
// Writes the record's line as it stands, leaving savedWidth alone (the width writer's way).
void WriteColPropertyLine(WORD id, const CZovTableColProperty& record, const CString& section,
                          const CString& file = CString());
// A record and its id, for writing a group at once.
struct ColPropertyEntry {
    WORD id;
    CZovTableColProperty* record;
};
// Writes every record's line under the section in one rewrite of the file, setting savedWidth to
// width; the section's other lines stay.
void WriteColPropertySection(const CString& section, const std::vector<ColPropertyEntry>& records);
// Applies a line's fields to the record; false, with the record untouched, when the line has
// fewer than seven non-empty fields. The caption is kept with keepCaption. A number field that is
// not a number, and a width outside 0-127, keep the record's value: the file is edited by hand.
bool ApplyColPropertyLine(const CString& value, CZovTableColProperty& record, bool keepCaption);
// Deletes the id's line from the section of its range group.
void RemoveColPropertyLine(WORD id);
