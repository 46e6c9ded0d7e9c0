#pragma once
// The requests this program has sent to a server and still waits for, of every kind whose answer
// writes files: the information answers (0x0501 to 0x0505), a site's settings file (0x0405, the
// answer to a file request 0x0505 of that name), a block list (0x0408), an extension file (0x0708),
// the data sets (0x0801 and its whole file 0x0811, 0x0803 and 0x0813, 0x0806), a setting bundle
// (0x0808) and the account service's records (0x0C0A). The quote connection is plain TCP: anyone on
// the path can send an answer, so such an answer is taken only when it answers one of them, never
// because it came. A request is forgotten when its answer comes, or when none has come after ten
// minutes.
//
// Every rule that pairs an answer with its request lives here: what names an answer and a request
// (a file name, a bundle's name and folder kind, the window that asked) and which request kind
// an answer kind answers.
#include "platform/base/win_types.h"

// Notes the requests of a request or a batch on its way to a server.
void NoteSentRequests(const BYTE* request, int length);

enum class AnswerMatch {
    // A kind that writes nothing: it needs no request.
    Free,
    // It answers an outstanding request.
    Asked,
    // A kind that writes files, which no request of this program asked for. The first such answer
    // of each kind is written to the run log.
    Unasked,
};
// Whether the answer answers an outstanding request. That request is forgotten, so one request
// lets one answer in; an information answer's request (0x0501 to 0x0505) is only looked at here,
// and forgotten when the answer is filed (TakeAnsweredInfoRequest).
AnswerMatch MatchAnsweredRequest(const BYTE* answer, int length);
// True when a request for the information answer (types 0x0501 to 0x0505) is outstanding; that
// request is then forgotten.
bool TakeAnsweredInfoRequest(const BYTE* answer, int length);
