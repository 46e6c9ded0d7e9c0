#pragma once
// The process-wide column dictionary: named column groups of records by column id, the id ranges
// that say which group an id is looked up in, and the current column group of the quote reports.
// Used on the user-interface thread only.
#include "lmr/grid/zov_table_col_property.h"

#include <initializer_list>

class CCloseBase;

// Builds every built-in group once; nothing when a group is registered already. The grid and the
// store ask for it through the store's InitColumnDictionary once InstallColumnDictionary ran.
void BuildColumnDictionary();
// Makes this dictionary the one the store rebuilds and the grid asks for column widths.
void InstallColumnDictionary();
// Writes every group that uses the file back to it and frees every record and group.
void FreeColumnDictionary();
void FreeColGroup(const CString& name);
// The close callback that frees the dictionary when the program ends: the shutdown ends the process
// without taking its windows down, so the groups kept in the column property file are written then.
CCloseBase* ColumnDictionaryCloser();

CMapWordToPtrEx* NewColGroupMap();
// Enters the group under the name (replacing an earlier one); nothing for a null group or empty name.
void RegisterColGroup(const CString& name, CMapWordToPtrEx* group);
CMapWordToPtrEx* FindColGroupMap(const CString& name);
// Every registered group by name, kept as groups come and go; each record starts with its caption.
const CMapStringToPtr* GetColGroupDirectory();
bool FindAnyColGroup();

// The name of the group the quote reports show; ids 10001-10201 are looked up there.
void SetCurrentColGroup(const CString& name);
CString GetCurrentColGroup();

CString GetColGroupName(WORD id);
CMapWordToPtrEx* GetColGroupMap(WORD id);
// The id's record; an internal-use id gets one on first lookup. Null when there is none.
CZovTableColProperty* GetColProperty(WORD id);
bool HasColProperty(WORD id);
CString GetColumnCaption(WORD id);

UINT* GetColPropertyMaskRef(WORD id);
UINT* GetColPropertyFormatRef(WORD id);
// Without a record: the shared default holder, valid until the next such call.
UINT* GetColDataMaskRef(WORD id);
// The width in characters the dictionary gives a column id, 0 for an id it does not hold.
int ColumnWidthChars(WORD id);
UINT* GetColDataFormatRef(WORD id);

DWORD GetColumnStyleBits(WORD id);
DWORD GetColumnSortBits(WORD id);
COLORREF* GetColumnBkColorRef(WORD id);
COLORREF* GetColorValueRef(int colorId);

// Makes the parent record a two-level header over the children that have records; the child list
// ends at 0 or -1.
void LinkColChildren(const CString& spanCaption, WORD parentId, std::initializer_list<int> childIds);
// The same within one group's records, whatever group the ids' ranges name.
void LinkColChildrenIn(CMapWordToPtrEx* group, const CString& spanCaption, WORD parentId,
                       std::initializer_list<int> childIds);
// Deletes the id's line from the file and its record from its group (the id stays in the group's id
// list); the record itself is kept until the dictionary is freed, as open tables may point at it.
void RemoveColProperty(WORD id);
// Keeps a record that left its group alive until FreeColumnDictionary.
void RetireColProperty(CZovTableColProperty* record);
