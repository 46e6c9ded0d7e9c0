#pragma once
// The runners of the block commands: the block dialogs behind the "板块" menu, the pages' menus and
// the tool buttons, and the answers of the block dialogs that lower folders wait for.
#include "lmr/views/command_runners.h"

void RegisterBlockRunners(CommandRunnerSet& runners);

class CViewSuspensionPage;

// The board's contract window lists the floating-watch block again and lays its cells out anew.
void RefreshMutiInfoUserDef(CViewSuspensionPage* board);
