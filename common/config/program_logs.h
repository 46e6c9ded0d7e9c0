#pragma once
// The program's plain-text logs. Every writer appends and is silent: a text that cannot be written
// is lost and nobody is told. None of these files is read back by the program.
#include "platform/base/win_types.h"

// "runlog.dat" of the settings folder: one time-stamped line; emptied first when above 1 MiB.
void WriteRunLog(LPCSTR lpszText);
// "buglog.dat" of the settings folder, kept as the run log.
void WriteFaultLog(LPCSTR lpszText);
// "<seconds>.txt" of the temporary folder, the number fixed by the time of the first call.
void WriteNumberedLog(LPCSTR lpszText);
// The text exactly as given, into the named file of the settings folder, or into
// "Ravo_YYYYMMDD.log" when the name is empty; emptied first when above 10 MiB.
void WritePartnerLog(LPCSTR lpszText, LPCSTR lpszFileName);
// "<subject>.txt" in today's folder below the outside-programs folder, with a time stamp when
// asked and a line end; a file above 512 KiB is moved aside first and a new one started.
void WriteDailyLog(LPCSTR lpszText, LPCSTR lpszSubject, BOOL bTimeStamp);
// TRUE when the path names an existing folder. A path ending in a separator names none.
BOOL IsExistingFolder(LPCSTR lpszPath);
