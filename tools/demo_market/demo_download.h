#pragma once
// The data-download answers (0x0403) of the download window: the markets whose data can be
// downloaded (answer kind 128, to the list request), the bars of every instrument asked for (kind
// 1 for a whole file, kind 8 for a date range to merge), and the end of a download (kind 4096).
// The bars are the day bars, or the five-minute and minute bars of the store's latest days, as the
// store writer files them.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

constexpr WORD kDemoDownloadType = 0x0403;

// The answers to one request in the order they are sent; empty for a request too short to hold its
// fields or codes, or of an operation the demo does not serve.
std::vector<std::string> DemoDownloadAnswers(const DemoModel& model, const BYTE* request, size_t length);
