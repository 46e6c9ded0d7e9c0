#pragma once
// The load block a quote server reports in its login answer (six 32-bit values: Cur, Max, Delay,
// Err, CPU, MEM). The answer is outside input: every field is read within its length.
#include "platform/base/win_types.h"

#include <cstddef>

constexpr size_t kLoginLoadValues = 6;

// True with the block copied when the answer is accepted (result 0), its variable part has a
// non-negative length and its flags word carries 0x800; the block follows the variable part, 78
// bytes further when the flags also carry 0x200.
bool ReadLoginLoadBlock(const BYTE* answer, size_t length, LONG (&load)[kLoginLoadValues]);
