#pragma once
// The pinyin abbreviations that every instrument carries for keyboard search, built from the
// character table of "pyjc.dat" in the settings folder.
#include "platform/base/win_types.h"

// Rebuilds the character table from "pyjc.dat"; a missing file leaves it empty.
void LoadPinyinTable();
void ClearPinyinTable();
// Writes the 16-byte abbreviation field of the first length bytes of text: four groups of up to four
// letters, the first with the first reading of every character, the others alternatives for
// characters with several readings.
void GetPinyinAbbreviation(LPCSTR text, char* out16, int length);
