#pragma once
// The colours of the program's own controls follow the colour settings: the eight pairs of control
// colours the settings keep (background and text of static texts, edit boxes, list boxes, scroll
// bars, buttons, tree lists, list controls and tab menus) go into the shared control colour table,
// which the formula library's controls are handed too.

// Refills the table's eight entries and their brushes and passes the kind and the table to the
// formula library's control colour entry when that is bound.
void SyncControlColorsToFormulaDll(int kind);
