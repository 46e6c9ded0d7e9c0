#pragma once
// The news-event service of the demo: for each Shanghai and Shenzhen share, two important events on
// recent trading days of its history, as the K-line marks them on its day, 60- and 240-minute bars.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <utility>
#include <vector>

// The service's address on the content server; the code follows it.
inline constexpr char kDemoNewsEventsPath[] = "/kline/events?code=";

// Each share's address on the server ("/kline/events?code=600000") with its answer (JSON, UTF-8).
std::vector<std::pair<std::string, std::string>> DemoNewsEvents(const DemoModel& model);
