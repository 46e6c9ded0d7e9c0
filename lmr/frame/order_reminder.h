#pragma once
// Strategy-trade reminders: the information server's strategy notice (answer 0x0E0D) becomes the
// four texts of one reminder, announced to the application thread by thread message 3024; the
// application hands them to the pop-ups that the program installs.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <optional>

struct OrderReminderTexts {
    CString guidance;
    // "%Y-%m-%d %H:%M:%S" local time.
    CString time;
    CString publisher;
    CString strategy;
};

inline constexpr WORD kStrategyNoticeAnswer = 0x0E0D;
inline constexpr UINT kOrderReminderMessage = 0x0400 + 2000;

// The notice's texts: the time (seconds since 1970) at 16, the strategy's name (32 bytes) at 20,
// the publisher (64) at 52, the sender (65) at 116, the guidance's length at 181 and the guidance
// at 185. False for a notice shorter than its fields or its guidance.
bool ReadStrategyNotice(const BYTE* answer, int length, OrderReminderTexts* out);
// Posts the notice's reminder to the application thread, which takes it on the message.
void PostOrderReminder(const BYTE* answer, int length);
// The oldest reminder posted and not yet taken.
std::optional<OrderReminderTexts> TakeOrderReminder();

// Where the application shows a reminder; empty, reminders are dropped.
inline ServiceSlot<void(const OrderReminderTexts& texts)> OrderReminderShower{"OrderReminderShower"};
void ShowStrategySignal(const OrderReminderTexts& texts);
// The check box "声音提醒" of the group "策略": a reminder sounds while it is at least 1.
inline constexpr int kStrategySoundOption = 26221;
inline constexpr char kStrategySoundFile[] = "Strategy.wav";
// Plays the settings folder's "Strategy.wav" without waiting, when the option is on.
void PlayStrategySound();
