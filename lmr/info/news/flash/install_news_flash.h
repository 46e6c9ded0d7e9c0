#pragma once
// The news flash started by the first start of the page frames: the service with its push client
// and dispatch worker, and the hidden pop-up manager under that frame.
#include "lmr/views/command_runners.h"

void InstallNewsFlash(ServiceSet& services);
// The news flash's part of a colour-scheme switch: the pop-ups that show take the new scheme.
void InstallNewsFlashStyle(ServiceSet& services);
// Ends the service and its threads; the program calls it after its message loop has ended.
void EndNewsFlash();
