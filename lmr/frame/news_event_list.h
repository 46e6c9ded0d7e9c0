#pragma once
// The news-event service's answer for one instrument: a JSON object whose "code" is 0 and whose
// "data" array lists the events, each with the texts "SymbolCode", "NewsID", "NewsTitle",
// "NewsTime", "Period" and "Theme" in UTF-8.
#include "lmr/chart/kline/news_event_marks.h"

#include <string>
#include <vector>

// The answer's events in list order, their texts in GBK; false, with the list left as it was, for a
// text that is no such answer or whose code refuses it. A member that is missing or not a text
// reads as empty; an element that is not an object is passed over.
bool ReadNewsEventList(const std::string& answer, std::vector<NewsEventInfo>* events);
