#pragma once
// The page frames' side panels as the docking bar set makes them: the right-hand quote bar, and
// the level-2 right panel, simple panel and bottom bar, under their bar ids.
#include "lmr/views/command_runners.h"

void RegisterLevel2Runners(CommandRunnerSet& runners);
