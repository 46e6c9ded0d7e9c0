#pragma once
// The compare page's command: "两股对比" opens the compare page of the current page's instrument
// with the page's stock list.
#include "lmr/views/command_runners.h"

void RegisterCompareRunners(CommandRunnerSet& runners);
