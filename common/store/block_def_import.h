#pragma once
// Turns the server's "sysblock" pair (an INI definition file and a file of 12-byte code records)
// into the program's block files: "block.def" and one ".blk" file of codes per block.
#include "common/store/block_update_start.h"

// The worker's thread routine: 1 when every block was gone through (a block whose file cannot be
// made is skipped), 0 when the pair could not be read; the window is told only after success.
int BlockDefImportThread(BlockUpdateStart* start);
