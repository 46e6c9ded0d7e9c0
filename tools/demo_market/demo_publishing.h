#pragma once
// The demo's information server for the publishing dialogs: the account service's lists asked as
// action texts on the quote connection ("Action=getservicedetail\r\n" and the others) are answered
// as text replies (kind 0x0C0A, requester echoed, length at 16, text from 20: the verb, "errorno=1",
// an empty line and the entries "number|name" separated by 0x02); a submitted item (0x0C06) is
// acknowledged with its envelope head; a state change (0x0C08) is taken without an answer.
#include "platform/base/win_types.h"

#include <string>

constexpr WORD kDemoSubmitType = 0x0C06;
constexpr WORD kDemoStateChangeType = 0x0C08;

// The text reply to an action text that names one of the lists; empty for any other request.
std::string DemoPublishingListAnswer(const BYTE* request, size_t length);
// The acknowledgement of a submit: the envelope head as it came; empty for a request too short to
// carry one.
std::string DemoSubmitAnswer(const BYTE* request, size_t length);
