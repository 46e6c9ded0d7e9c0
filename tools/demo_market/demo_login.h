#pragma once
// The demo server's answer to a login: any account is taken. The quotes channel's login (the login
// record's type names its channel: 0x0107 Hong Kong, 0x0108 futures, 0x0109 foreign exchange, 0x010A
// outer futures, 0x010B information; anything else is the quotes channel's) gets the configuration
// text the login applies: the demo server as every market channel's default server, the user's
// rights (every market, every function, the chat number), the information paths of the demo's
// information provider and the information tree of the left tree bar. The other channels' logins are
// answered in their own type without a text, so the configuration is applied once.
#include "platform/base/win_types.h"

#include <cstdint>
#include <string>

constexpr WORD kDemoLoginAnswerType = 0x0102;
// The information provider whose paths the login gives.
constexpr char kDemoInfoProvider[] = "演示资讯";

// Whether a login record of that type logs in to the quotes channel.
bool IsDemoQuotesLogin(WORD recordType);
// The configuration text for a server listening on the port.
std::string DemoLoginText(uint16_t port);
// The whole answer to a login record of that type: type and kind (0x0102 for the quotes channel),
// keep-alives checked, status 0, the text's length at 20, the text from 24, and the zeroed optional
// blocks after it.
std::string DemoLoginAnswer(uint16_t port, WORD recordType);
