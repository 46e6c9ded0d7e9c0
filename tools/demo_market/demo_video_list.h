#pragma once
// The live room's list as the demo's video service answers it at a moment: a programme's "live_radio"
// stands for a broadcast on air, so the list names one only within its hours, taken on the day of
// the moment (Asia/Shanghai), and dated that day; outside them the analyst has no live programme, as
// a real room's list has none then. A list that does not parse is answered as it stands.
#include <ctime>
#include <string>

std::string DemoVideoListAt(const std::string& list, time_t now);
