#pragma once
// The data sets servers send as whole files: finance (0x0811) and ex-rights (0x0813) tables, the
// system blocks (0x0806) and other archives (0x0808); and as records: finance figures (0x0801) and
// ex-rights events (0x0803) that update the program's tables and their files. Each lands in its folder and is
// reloaded; the application profile's "LastUpdated" notes a stamp for every set that was refreshed, so the
// next start asks only for newer data. An archive unpacks only into the folder of one of the setting bundles,
// never outside it.
#include "platform/base/win_types.h"

inline constexpr WORD kFinanceFileAnswer = 0x0811;
inline constexpr WORD kExRightsFileAnswer = 0x0813;
inline constexpr WORD kSystemBlocksAnswer = 0x0806;
inline constexpr WORD kArchiveAnswer = 0x0808;
inline constexpr WORD kFinanceRecordsAnswer = 0x0801;
inline constexpr WORD kExRightsRecordsAnswer = 0x0803;

// The answer filed as its type says. A short or empty answer, a load without records, an archive
// that does not unpack or names another folder refresh nothing and leave the stamp as it was.
void SaveDataFileAnswer(const BYTE* answer, int length);

// The records of a 0x0801 or 0x0803 answer put into the tables, which are then saved and stamped.
void SaveDataRecordsAnswer(const BYTE* answer, int length);
