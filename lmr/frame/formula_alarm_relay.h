#pragma once
// The formula library's alarms at the page frame ("Compile Data" 25 to 29 and 33): the library hands
// its alarm set to the program's alarm worker, registers its alarm manager as the judge of hits, and
// the frame turns each hit the manager keeps into the looping alarm sound, the alarm report text and
// the status bar's alarm mark.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUOChildFrame;

// The report text of a hit, as the frame prompts it: the code's six characters, the alarm's name,
// the hit's minute stamp and its description ("无" when empty).
CString FormulaAlarmReport(const char* code, const CString& condition, DWORD time,
                           const CString& description);

// False when the kind is not an alarm kind; else *answer is its answer.
bool AnswerFormulaAlarm(CUOChildFrame& frame, WPARAM kind, LPARAM data, LRESULT* answer);
