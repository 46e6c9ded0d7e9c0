#pragma once
// Points the terminal of this program folder at the demo quote server: a quotes-channel server
// entry for 127.0.0.1 at the port, made the current server, written through the communication
// settings object into the settings folder's "Communication.ini".
#include <cstdint>

// The entry's name; it begins with the quotes channel's name, as every entry of that channel does.
constexpr const char* kDemoServerName = "行情演示";

// False when the settings file could not be written.
bool WriteDemoServerSettings(uint16_t port);
