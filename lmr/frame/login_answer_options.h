#pragma once
// The flags word of the quote server's login answer is kept for the connection when a session logs
// in (received_data.cpp keeps it).
#include "common/config/quote_option_word.h"
#include "platform/base/win_types.h"

struct CommNotifyRecord;

// Keeps the flags of the login answer a connected notification carries (inflated first when it
// came compressed): only a login answer of kind 0x0102 that does not stop after its first steps and
// whose text length is not negative. 1 when kept; outside bytes are read only within the length.
int KeepLoginAnswerOptions(CommNotifyRecord* record);
