#pragma once
// The runners of the system menu's data commands: "数据下载" opens a download window on a thread of
// its own.
#include "lmr/views/command_runners.h"

void RegisterDataRunners(CommandRunnerSet& runners);
