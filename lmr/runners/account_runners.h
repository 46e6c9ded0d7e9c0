#pragma once
// The account windows that the main window fills from the account service's records: the coin
// ledger, put in place with the program's runners and taken out with them; and the service
// reservation and the server's stock selection of the system menu.
#include "lmr/views/command_runners.h"

void RegisterAccountRunners(CommandRunnerSet& runners);
