#pragma once
// Which of our processes owns a window handle. Handles come in blocks from the per-user handle
// file; beside the next free block it lists each block taken and the process that took it, so a
// handle from another process (on a command line, in a record, from FindWindow) leads to the
// process that can answer for it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

namespace platform {

constexpr uintptr_t kWindowHandleBlock = 4096;
// Blocks start here, clear of the small special values (HWND_BROADCAST...).
constexpr uintptr_t kFirstWindowHandleBlock = 16;

// Called inside the handle file's update when this process takes block (a block number, not a
// handle): returns the owner lines to keep after the counter line, with the blocks of processes
// that have ended left out and the new block added.
std::string HandleBlockOwnersAfterTaking(const std::string& content, uintptr_t block);
// Adds the blocks this process holds to the handle file of the current runtime folder, when it
// does not list them yet (the folder changed since they were taken).
void ListOwnHandleBlocks();
// The process that took the handle's block; 0 when no live process of ours did.
DWORD ProcessOwningHandle(HWND hwnd);
// The other live processes of ours that hold handle blocks, in increasing order.
std::vector<DWORD> OtherWindowProcesses();

} // namespace platform
