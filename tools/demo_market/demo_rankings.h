#pragma once
// The comprehensive rankings the ranking pages ask for, at the walk's moment: a market's
// instruments ranked by one of nine kinds, a page of rows from a first row on (0x020D); the first
// rows of all asked kinds at once for the multi-chart page (0x0205); and the members of one block
// index, ranked the same way (0x020E). Each entry is the code, the latest price and the value.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

constexpr WORD kDemoRankingType = 0x020D;
constexpr WORD kDemoPanelRankingType = 0x0205;
constexpr WORD kDemoBlockRankingType = 0x020E;

// The kind bits in the order the multi-chart page walks them.
constexpr WORD kDemoRankingKinds[] = {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x040, 0x080, 0x100};

// The value an instrument is ranked by: today's change in thousandths of a per cent (0x001, 0x002);
// the change over the last period steps (0x004, 0x008), the order ratio (0x010, 0x020) and the
// day's amplitude (0x040) in hundredths of a per cent; the volume ratio in hundredths (0x080); the
// turnover in hundreds of the currency (0x100).
LONG DemoRankingValue(const DemoModel& model, const DemoLiveWalk& walk, int instrument, WORD kind,
                      int period);
// The candidates ranked by the kind, first place first: the falling kinds (0x002, 0x008, 0x020)
// from the lowest value up, the others from the highest down; equal values keep the candidates' order.
std::vector<int> DemoRanked(const DemoModel& model, const DemoLiveWalk& walk,
                            const std::vector<int>& candidates, WORD kind, int period);

// The answers to the three requests; empty for a request too short to hold its fields.
std::string DemoRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                              size_t length);
std::string DemoPanelRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                   size_t length);
std::string DemoBlockRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                   size_t length);
