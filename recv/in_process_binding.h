#pragma once
// The channel managers that the library runs itself (verification workers, the speed test) bind
// the library they run in, so their sessions share its thread managers and status window.
void UseOwnExportsForChannels();
