#pragma once
// The news flash started by the first start of the page frames: the service with its push client
// and dispatch worker, and the hidden pop-up manager under that frame.
void InstallNewsFlash();
// Ends the service and its threads; the program calls it after its message loop has ended.
void EndNewsFlash();
