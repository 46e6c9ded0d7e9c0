#pragma once
// "资讯检索" of the page frame: the search of the locally kept information, one window at a time.
#include "lmr/views/command_runners.h"

void RegisterInfoSearchRunners(CommandRunnerSet& runners);
