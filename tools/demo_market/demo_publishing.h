#pragma once
// The demo's information server for the publishing dialogs: the account service's lists asked as
// action texts on the quote connection ("Action=getservicedetail\r\n" and the others) are answered
// as text replies (kind 0x0C0A, requester echoed, length at 16, text from 20: the verb, "errorno=1",
// an empty line and the entries "number|name" separated by 0x02); a submitted item (0x0C06) is
// acknowledged with its envelope head; a state change (0x0C08) is taken without an answer. The list
// of a category (0x0502 naming section "资讯类别") of news (12) holds the demo user's three items of the day:
// one waiting for review, one reviewed with two attachments, one returned with the reason file; their content
// (0x0503) is the item's HTML followed by one 82-byte name slot per attachment.
#include "platform/base/win_types.h"

#include <string>

constexpr WORD kDemoSubmitType = 0x0C06;
constexpr WORD kDemoStateChangeType = 0x0C08;

// The text reply to an action text that names one of the lists; empty for any other request.
std::string DemoPublishingListAnswer(const BYTE* request, size_t length);
// The list of a category or the content of an item, dated the given day (year·10000 + month·100 +
// day); empty for a request that does not name the publishing section.
std::string DemoPublishingItemsAnswer(const BYTE* request, size_t length, DWORD date);
std::string DemoPublishingContentAnswer(const BYTE* request, size_t length);
// The return file of the returned item: who returned it and why; empty for another item's
// attachment, which the demo's plain attachment answers.
std::string DemoPublishingAttachmentAnswer(const BYTE* request, size_t length);
// Today on this machine's clock, the day the terminal beside the demo lists its items for.
DWORD DemoToday();
// The acknowledgement of a submit: the envelope head as it came; empty for a request too short to
// carry one.
std::string DemoSubmitAnswer(const BYTE* request, size_t length);
