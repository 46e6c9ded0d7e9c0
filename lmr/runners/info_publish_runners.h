#pragma once
// The information publishing dialogs of the "新闻资讯" menu: composing an article and maintaining the
// published ones.
#include "lmr/views/command_runners.h"

void RegisterInfoPublishRunners(CommandRunnerSet& runners);
