#pragma once
// Small readers of the account-service and information dialogs: trimmed control texts, combo-box
// item data, name=value lists, number lists and keyed maps. Each clears its output first.
#include "platform/base/cmap.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CComboBox;
class CWnd;

// The control's text with white space trimmed at both ends; nonzero when it is not empty, 0 when
// the dialog is missing or not a window or has no such control.
int GetDlgItemTextTrimmed(const CWnd* dialog, int id, CString& text);
// The same for the window's own text.
int GetWindowTextTrimmed(const CWnd* window, CString& text);
// The item data of the item at index, or of the current selection when index is negative; 0 (with
// value 0) when the box is missing or not a window or there is no such item.
int GetComboItemData(const CComboBox* box, DWORD_PTR& value, int index);

// The key of the first entry whose value is number; key -1 when the map had entries but none matched.
int FindKeyByValue(int number, int& key, const CMap<int, int, int, int>* map);
// The value after "name=" in the first text whose name matches without regard to letter case; a
// value holding "=" is cut there.
int FindNamedValue(const CString& name, CString& value, const CStringArray& texts);
// FindNamedValue's value as a decimal number; 0 when the name is not found.
int FindNamedNumber(const CString& name, const CStringArray& texts);
// Each item read as an unsigned number into values (which holds at least as many entries as items);
// an unreadable item gives -1. 0 for no values or no items.
int ParseUnsignedList(const CStringArray& items, int* values);
