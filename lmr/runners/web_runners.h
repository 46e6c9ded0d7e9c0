#pragma once
// The page frame's commands that open windows of program pages: the HTML dialog.
#include "lmr/views/command_runners.h"

void RegisterWebRunners(CommandRunnerSet& runners);
