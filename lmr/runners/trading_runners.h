#pragma once
// The trading bar: the bar factory makes it under its bar id, its command shows and hides it, and
// the pages reach it through their trading link. Beside it, the futures calculator's command.
#include "lmr/views/command_runners.h"

void RegisterTradingRunners(CommandRunnerSet& runners);
