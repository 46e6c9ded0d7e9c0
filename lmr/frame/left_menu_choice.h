#pragma once
#include "lmr/services/service_slot.h"

// The left menu of "TopTitleButton.cfg" remembers which of its ten entries ("0" to "9") was chosen:
// the field between the first and the last "," of each entry is "1" for the chosen one and "0" for
// the others, and the chosen entry's page (the text before its first ",") becomes the start page of
// "FilterMenu.cfg".
void RecordLeftMenuChoice(int selected);

// The main window's left tool bar shows the entry the file marks as chosen; the program installs it.
inline ServiceSlot<void()> LeftMenuSelectionShower{"LeftMenuSelectionShower"};
