#pragma once
// The flags word of the quote server's login answer, which the program keeps for the connection
// (received_data.cpp keeps it): the report tables read bit kRecordPreviousCloseOption of it when
// real-time records arrive.
#include "platform/base/win_types.h"

struct CommNotifyRecord;

// The records' own previous close replaces the instruments' when this bit is set.
constexpr WORD kRecordPreviousCloseOption = 0x4000;

// The flags of the last accepted login answer; 0 until a session logged in.
WORD& QuoteOptionWord();

// Keeps the flags of the login answer a connected notification carries (inflated first when it
// came compressed): only a login answer of kind 0x0102 that does not stop after its first steps and
// whose text length is not negative. 1 when kept; outside bytes are read only within the length.
int KeepLoginAnswerOptions(CommNotifyRecord* record);
