#pragma once
// The scrambled form in which passwords travel in the account requests: a random non-zero lead byte
// before the text, every byte from the last down to the second XORed with the one before it, and
// the bytes written as signed letter pairs; done twice, so n characters give 4 x n + 6 letters.
// It hides the password from a casual look at the bytes only.
#include "platform/base/cstring.h"

CString ScramblePassword(const CString& password);
// The password back; empty when the text is no scrambled form.
CString UnscramblePassword(const CString& scrambled);
