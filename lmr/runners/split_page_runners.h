#pragma once
// The runner of "新建拆分页面": a new split page, one empty analysis unit the user fills and splits
// by right clicks.
#include "lmr/views/command_runners.h"

void RegisterSplitPageRunners(CommandRunnerSet& runners);
