#pragma once
// The checksum the information trees keep to notice a changed data file. It runs the CRC-32 table
// (reflected polynomial 0xEDB88320, as zlib's) with a register that is neither preset nor inverted,
// so its values differ from zlib's crc32 of the same bytes; stored checksums depend on that form.
#include "platform/base/win_types.h"

// Runs the register in *checksum over `count` bytes.
void Crc32Update(const BYTE* bytes, size_t count, DWORD* checksum);

// The checksum of the bytes start..end of the file read in text mode (CR LF as one byte, Ctrl-Z ends
// the data), the register starting at 0. A start below 0 or past the length becomes 0; an end below
// 0 or past the length becomes the length. 0 when the file cannot be opened or nothing was read.
DWORD FileCrc32(LPCSTR path, LONG start, LONG end);
