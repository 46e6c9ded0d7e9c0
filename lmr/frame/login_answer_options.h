#pragma once
// The quote server's login answer as the page frame reads it: its head, its text and the optional
// blocks behind the text. The answer is a peer's bytes: the text and the blocks are taken only where
// they lie inside the packet.
#include "common/config/quote_option_word.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

inline constexpr WORD kLoginAnswerKind = 0x0102;
inline constexpr WORD kNameListAnswerKind = 0x080B;
inline constexpr WORD kDelayAnswerType = 0x0107;
inline constexpr WORD kLoginStopsEarly = 0x0020;
inline constexpr WORD kLoginDelayPresent = 0x0080;
inline constexpr size_t kLoginBlockSize = 14;

struct LoginAnswer {
    WORD type = 0;
    signed char delayFigure = 0;
    DWORD serverId = 0;
    WORD kind = 0;
    WORD flags = 0;
    SHORT status = 0;
    LONG textLength = 0;
    // The text as far as the packet holds it.
    CString text;
    // The block behind the optional ones of a login answer of status 0; zeros when it has none.
    BYTE loginBlock[kLoginBlockSize] = {};
};

// What the program keeps of the login answers: the server's identification value of the last
// login answer and the delay of the last delay answer.
struct KeptLoginAnswers {
    DWORD serverValue = 0;
    int delay = 0;
};
KeptLoginAnswers& KeptLoginAnswer();

// False when the packet is shorter than the answer's head (24 bytes).
bool ReadLoginAnswer(const BYTE* answer, size_t length, LoginAnswer* read);
// The delay the program waits with after a delay answer: 0 without its flag, at least 1, else the
// figure in tenths.
int LoginAnswerDelay(const LoginAnswer& answer);
