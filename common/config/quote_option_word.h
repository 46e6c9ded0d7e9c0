#pragma once
// The flags word of the quote server's login answer, which the program keeps for the connection:
// the report tables and the trend panes read bit kRecordPreviousCloseOption of it when records of
// the day arrive.
#include "platform/base/win_types.h"

// The records' own previous close replaces the instruments' when this bit is set.
constexpr WORD kRecordPreviousCloseOption = 0x4000;

// The flags of the last accepted login answer; 0 until a session logged in.
WORD& QuoteOptionWord();
