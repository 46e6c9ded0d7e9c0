#pragma once
// Points the terminal of this program folder at the demo quote server: one server entry for
// 127.0.0.1 at the port for each channel the demo serves (quotes, futures, foreign exchange and
// Hong Kong), each made its channel's current server, written through the communication settings
// object into the settings folder's "Communication.ini".
#include <cstdint>
#include <string>
#include <vector>

// The channels the demo server serves: quotes, futures, foreign exchange and Hong Kong.
const std::vector<int>& DemoServedChannels();
// A channel's entry: the channel's name, "-" and "演示", as the login reply names servers.
std::string DemoServerName(int channel);

// False when the settings file could not be written.
bool WriteDemoServerSettings(uint16_t port);
