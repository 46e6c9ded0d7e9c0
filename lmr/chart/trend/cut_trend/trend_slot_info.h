#pragma once
// The information items of a trend pane's minute slots: both intraday panes take their item lists
// from answers and pushes, mark the minutes of the items in the slots, tip a marked minute's titles
// and open the first item of a marked minute alike.
#include "lmr/chart/trend/intraday_pane.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <memory>
#include <vector>

class AnswerView;
class CUOView;
class InfoMineList;
struct InfoIndex;
struct InfoIndexSub;
struct StockUserInfo;

// The pane's new list from an intraday information index answer; null for any other answer.
std::unique_ptr<InfoMineList> TakeTrendInfoAnswer(const AnswerView& received);
// The pane's new list from a pushed information packet; null unless the push carries the current
// information request's serial and an intraday information type.
std::unique_ptr<InfoMineList> TakeTrendInfoPush(const void* event);

// Marks the minute slot of every item of the list, below count, with the items flag and its entry's
// token; slotOf names an item's slot, negative for none.
void MarkTrendInfoSlots(const InfoMineList& list, std::vector<TrendMinuteRecord>* slots, int count,
                        const std::function<int(const InfoIndex& item)>& slotOf);

// The entry a slot links to when its items flag is set; null without a list, for a slot outside the
// minutes, without the flag or with a token of no entry.
const InfoIndexSub* FlaggedSlotEntry(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                                     int slot);

// An item's line in the hover tip: its running number and its title.
CString TrendInfoTipLine(int number, const InfoIndex& item);
// Shows the lines of a slot's items at the point as the view's tip under the title; 0 for no lines,
// else the view's answer.
int ShowTrendInfoTip(CUOView* view, const char* title, int x, int y, const CString& lines);

// Opens the slot's first information item in the information window owned by the window: false
// without a list, for a slot outside the filled minutes or without the items flag, or where the
// list holds no items for the slot's token.
bool OpenTrendSlotItem(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                       int filledCount, int slot, HWND window, const StockUserInfo* stock);
