#pragma once
// The tool windows of the page frame's commands that stand beside the charts and reports: the
// floating profit-and-loss calculator and the password change.
#include "lmr/views/command_runners.h"

void RegisterToolRunners(CommandRunnerSet& runners);
