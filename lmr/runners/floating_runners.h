#pragma once
// The windows that stand in for the main window: the mini quote window behind its command (also run
// when the main window is minimised with the option on), fed by the tree quote display's current
// row and the self-selected list's changes; and the strategy-trade reminders that slide in at the
// screen's edge.
#include "lmr/views/command_runners.h"

void RegisterFloatingRunners(CommandRunnerSet& runners);
