#pragma once
// Byte records kept inside INI values as letter-pair text: every byte becomes two characters, the
// low part first, each added to 'A'. Settings files hold both the signed form (negative bytes give
// characters below 'A') and the unsigned form; one decoder reads either.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The signed form: the byte is taken as a signed number and split by truncating division by 16.
CString EncodeLetterPairs(const BYTE* pData, int nCount);
// The unsigned form: low and high nibble, so every character is 'A' to 'P'.
CString EncodeLetterPairsUnsigned(const BYTE* pData, int nCount);

// Decodes whole pairs of `lpszText` (at most nTextLength characters; -1 reads up to the first NUL)
// while fewer than nDestLength bytes were written, then stores a zero byte after the last decoded
// byte, so pDest must hold nDestLength + 1 bytes. A pair that starts with NUL ends the text.
// Returns the number of bytes decoded.
int DecodeLetterPairs(LPCSTR lpszText, int nTextLength, BYTE* pDest, int nDestLength);

// The byte one pair stands for.
inline BYTE DecodeLetterPair(char first, char second) {
    return static_cast<BYTE>(static_cast<unsigned char>(first) + 16 * static_cast<unsigned char>(second) -
                             81);
}
