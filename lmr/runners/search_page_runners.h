#pragma once
// The runner of the search page's command: the data-search page opens, or comes to the front.
#include "lmr/views/command_runners.h"

void RegisterSearchPageRunners(CommandRunnerSet& runners);
