#pragma once
// What the page frame makes of the texts carried by two "Compile Drag Data" requests: a period
// named in words (0x1014) and a number typed into the keyboard wizard (0x1000).
#include "common/messages/carrier_codes.h"

inline constexpr UINT kMultiMinutePeriodCommand = 29852;

struct PeriodChoice {
    enum Kind { None, Command, UserPeriod, MultiMinute } kind = None;
    UINT command = 0; // for Command, and kMultiMinutePeriodCommand for MultiMinute
    int value = 0;    // the user-defined period 1 to 3, or the minutes of a multi-minute period
};
// The period a name selects: the first of the period texts it contains, in table order; else a
// user-defined period; else ",M15"-style short forms.
PeriodChoice PeriodChoiceOfName(LPCSTR name);

enum class TypedNumberKind { Instrument, PassOn, IgnoredFirstStage, Shortcut, ExchangeInfo };
// How a typed text that is a number is treated; Instrument for any other text.
TypedNumberKind TypedNumberKindOf(LPCSTR name);
