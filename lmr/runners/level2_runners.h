#pragma once
// The level-2 side panels as the docking bar set makes them: the right panel, the simple panel
// and the bottom bar under their bar ids.
#include "lmr/views/command_runners.h"

void RegisterLevel2Runners(CommandRunnerSet& runners);
