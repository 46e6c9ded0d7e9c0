#pragma once
// The company information the terminal's F10 key shows: one text file per Shanghai and Shenzhen
// share and index on the company-data server, under the category its market word names in
// "F10.cfg" and the code, in GBK, as the information server keeps them.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <utility>
#include <vector>

// The first path level "F10.cfg" [parth1] names for each category of instrument.
struct DemoF10Category {
    const char* name;
    const char* level;
};
extern const DemoF10Category kDemoF10Categories[5];

// Each text's path on the server ("/ZS/600000.txt") with its GBK text.
std::vector<std::pair<std::string, std::string>> DemoCompanyTexts(const DemoModel& model);
