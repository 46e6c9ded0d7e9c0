#pragma once
// What the Hong Kong market carries besides its quotes: the brokers of "broker.ini" with their
// seats, the board lots of "hkstatic.dat" (both in the settings folder), and the broker queue of a
// stock (answer 0x0A05): the brokers standing on each side, level by level away from the best price.
#include "tools/demo_market/demo_model.h"

#include <string>

constexpr WORD kDemoBrokerQueueType = 0x0A05;

// Writes "broker.ini", "hkstatic.dat" and the option series "HKOption.dat"; false when a file
// could not be written.
bool WriteDemoHongKongFiles(const DemoModel& model);

// The broker queue answer to a request for the instruments: the answer head, the number of records
// at 16 and, from 20, one record per Hong Kong stock among them (code, best bid, best ask, entry
// count, then 8-byte entries of seat, side and spread level), drawn for the walk's moment.
std::string DemoBrokerQueueAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                  const std::vector<int>& instruments);
