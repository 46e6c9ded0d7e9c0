#pragma once
// The runners of the system menu's data commands: "数据下载" opens a download window on a thread of
// its own, "财务/除权数据" the ex-rights events of the page's instrument.
#include "lmr/views/command_runners.h"

void RegisterDataRunners(CommandRunnerSet& runners);
