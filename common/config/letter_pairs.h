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

// Decodes the pairs of `lpszText` (at most nTextLength characters; -1 reads up to the first NUL)
// while fewer than nDestLength bytes were written, then stores a zero byte after the last decoded
// byte, so pDest must hold nDestLength + 1 bytes. A pair that starts with NUL ends the text, and a
// lone last character is no pair. Nothing is written without a text, without a destination or with
// a length below 1. Returns the number of bytes decoded.
int DecodeLetterPairs(LPCSTR lpszText, int nTextLength, BYTE* pDest, int nDestLength);

// The names the download and page code use for the same text form.
inline CString EncodeHexLetters(const BYTE* bytes, int length) {
    return EncodeLetterPairs(bytes, length);
}
inline void DecodeHexLetters(LPCSTR text, int length, BYTE* buffer, int capacity) {
    DecodeLetterPairs(text, length, buffer, capacity);
}
// A record passed as text carries this marker in front, so a reader tells it from other text.
inline constexpr BYTE kMarkedBlobMarker[4] = {0xFE, 0xFE, 0xFE, 0xFE};
CString EncodeMarkedBlob(const BYTE* record, int length);

// The byte one pair stands for.
inline BYTE DecodeLetterPair(char first, char second) {
    return static_cast<BYTE>(static_cast<unsigned char>(first) + 16 * static_cast<unsigned char>(second) -
                             81);
}
