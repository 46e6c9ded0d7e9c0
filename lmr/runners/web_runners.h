#pragma once
// The page frame's commands that open windows of program pages: the HTML dialog and the properties
// of a layout shown in the page tabs.
#include "lmr/views/command_runners.h"

void RegisterWebRunners(CommandRunnerSet& runners);
