#pragma once
// The key-settings table shown in and taken back from the settings page's three-column list
// (name, hot key, wizard code).
class CListCtrl;

// Appends a row per table entry (the nine defaults first when the table is empty); each item holds
// its table row as item data.
void FillKeyList(CListCtrl* list);
// Binds every row held by the list's items, in item order. Bindings are added or replaced, never
// removed: a key the user moved elsewhere stays bound until the tables are cleared.
void ApplyKeyList(CListCtrl* list);
