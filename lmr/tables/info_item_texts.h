#pragma once
// The texts that stand for an information item's star level and its attachment kinds.
#include <string_view>

#include "platform/base/win_types.h"

// The five level bits of an item's flag word, level 1 to 5.
inline constexpr DWORD kInfoLevelBits[5] = {0x00800000, 0x01000000, 0x02000000, 0x04000000, 0x08000000};
inline constexpr DWORD kInfoLevelMask = 0x0F800000;

// n black stars followed by spaces, each text exactly 10 bytes, for levels 1 to 5.
extern const char* const InfoStarTexts[5];
// Saved-file extensions and result-list icon tags, by attachment kind 0 to 4.
extern const char* const AttachExtensions[5];
extern const char* const AttachIconTags[5];

// The text of the highest level bit set; an item without flags takes defaultLevelWord instead. Empty
// when no level bit is set.
const char* InfoStarText(DWORD flags, DWORD defaultLevelWord);
// The extension of an attachment kind, or nullptr outside 0 to 4 (such an attachment is not fetched).
const char* AttachExtension(int kind);
// The icon tag of a result row's kind text; an unknown kind shows the PDF icon.
const char* AttachIconTag(std::string_view kindText);
