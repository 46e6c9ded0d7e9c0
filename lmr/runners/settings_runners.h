#pragma once
// The runners of the commands that open "系统设置": each opens the sheet on its own page (the colour
// and font pages, the indicator combinations, the parameters), the hot-key help and the chip
// distribution's settings.
#include "lmr/views/command_runners.h"

void RegisterSettingsRunners(CommandRunnerSet& runners);
