#pragma once
// The runners of the pages the user keeps under names of their own: "页面另存为" saves the current
// multi-chart page as a page file with the page's definition name and a comment beside it, "打开页面"
// opens a saved one in a frame of that definition.
#include "lmr/views/command_runners.h"

void RegisterUserPageRunners(CommandRunnerSet& runners);
