#pragma once
// A request as it goes to a server or to the local store: one request, or a batch (type 0x8FFE)
// whose 16-bit member count at 16 and table of 16-bit member lengths from 18 come before the
// members, one after the other.
#include "platform/base/win_types.h"

#include <functional>

constexpr WORD kBatchRequestType = 0x8FFE;

// Hands each request the record holds to visit: the record itself, or every member of a batch in
// order. False, with nothing visited, for a batch whose length table or members do not fit.
bool ForEachRequest(const BYTE* record, int length, const std::function<void(const BYTE*, int)>& visit);
