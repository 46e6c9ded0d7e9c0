#pragma once
// The data sets servers send as whole files: finance (0x0811) and ex-rights (0x0813) tables, the
// system blocks (0x0806) and other archives (0x0808); and as records: finance figures (0x0801) and
// ex-rights events (0x0803) that update the program's tables and their files. Each lands in its folder and is
// reloaded; the application profile's "LastUpdated" notes a stamp for every set that was refreshed, so the
// next start asks only for newer data. An archive unpacks only into the folder of one of the setting bundles
// (setting_bundles.h), never outside it. Only answers to the program's own requests come here.
#include "common/store/file_answer_layouts.h"
#include "platform/base/win_types.h"

// The answer filed as its type says. A short or empty answer, a load without records, an archive
// that does not unpack or names another folder refresh nothing and leave the stamp as it was.
void SaveDataFileAnswer(const BYTE* answer, int length);

// The records of a 0x0801 or 0x0803 answer put into the tables, which are then saved and stamped.
void SaveDataRecordsAnswer(const BYTE* answer, int length);
