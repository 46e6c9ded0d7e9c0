#pragma once
// The price-alarm list: one window for the process. Its dialog lives above the page frames: a frame
// that needs it runs the runner of the alarm-list command as code (not as the menu item), and the
// runner makes the window and hands it in here. A window that went is no longer the list.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;

void SetAlarmListWindow(CWnd* window);
// Null unless the list is a live window.
CWnd* GetAlarmListWindow();
// 1 exactly when the list answers 1 to "Compile Data" 5 (a list that watches its alarms).
int IsAlarmWindowActive();

// What "Compile Data" 7 fills for the page frame: the codes of the alarms that are on, whose quotes
// the frame asks for.
using AlarmCodeList = std::vector<CodeInfo>;
// The codes the list answers to "Compile Data" 7 that the stock tables know; empty without the list.
AlarmCodeList ListKnownAlarmCodes();
// The real-time quotes request of the alarms' instruments and the channel it goes on.
inline constexpr WORD kAlarmQuotesAsk = 0x0A03;
inline constexpr int kAlarmQuotesChannel = 1;
