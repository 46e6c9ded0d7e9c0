#pragma once
// The demo server's answer to a login: any account is taken, and the answer carries the
// configuration text the login applies: the demo server as every market channel's default server,
// the user's rights (every market, every function, the chat number), the information paths of the
// demo's information provider and the information tree of the left tree bar.
#include "platform/base/win_types.h"

#include <cstdint>
#include <string>

constexpr WORD kDemoLoginAnswerType = 0x0102;
// The information provider whose paths the login gives.
constexpr char kDemoInfoProvider[] = "演示资讯";

// The configuration text for a server listening on the port.
std::string DemoLoginText(uint16_t port);
// The whole answer: type and kind 0x0102, keep-alives checked, status 0, the text's length at 20,
// the text from 24, and the zeroed optional blocks after it.
std::string DemoLoginAnswer(uint16_t port);
