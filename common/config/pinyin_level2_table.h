#pragma once
// The pinyin initial of every GB2312 level-2 character (regions 56 to 87, 94 positions each), indexed
// by (first byte - 0xD8) * 94 + (second byte - 0xA1); '[' where a character has none.
constexpr int kPinyinLevel2Count = 3008;
extern const char kPinyinLevel2Initials[kPinyinLevel2Count + 1];
