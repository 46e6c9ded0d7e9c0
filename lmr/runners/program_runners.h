#pragma once
// The runners of the menu commands whose windows live above the page frames, registered by topic
// into the set that the program keeps for its whole run. The program and the test of the commands
// nothing carries out install the same set.
#include "lmr/views/command_runners.h"

void RegisterProgramRunners(CommandRunnerSet& runners);
