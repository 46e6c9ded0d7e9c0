#pragma once
// The stock-selection condition request (type 0x0506) and its answer. The request is the 20-byte
// head, then the condition key, the text's length and the text, zero-padded to whole 8-byte units;
// the head's count is minus the body's length. The answer carries the picked instruments as text
// lines from a fixed offset: "type,exchange,code[,extra]" per line.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>

inline constexpr WORD kConditionRequest = 0x0506;
inline constexpr size_t kConditionAnswerTextOffset = 280;

// The owned record and its length in *length; null and length 0 for an empty text.
std::unique_ptr<BYTE[]> BuildConditionRequest(const CString& condition, BYTE serial, WORD* length,
                                              DWORD conditionKey);

// The answer's text: from the fixed offset to the packet's end or its first zero byte; empty when
// the packet is shorter.
CString ConditionAnswerText(const BYTE* packet, int length);
