/*
 * Turns the bytes of a strategy notice into four texts and keeps them in a queue for the
 * application thread. A posted thread message carries no data and says that something waits; the
 * receiver then takes the oldest texts from the queue. Posting, taking and the resting-state hooks
 * share that queue under one mutex. Showing a reminder and playing its sound are separate steps
 * that leave the queue alone.
 */
#include "lmr/frame/order_reminder.h"

#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/backend/sound_api.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

namespace {

constexpr int kTimeOffset = 16;
constexpr int kStrategyOffset = 20;
constexpr int kStrategyWidth = 32;
constexpr int kPublisherOffset = 52;
constexpr int kPublisherWidth = 64;
constexpr int kGuidanceLengthOffset = 181;
constexpr int kGuidanceOffset = 185;

// Reminders posted and not yet taken by the application thread. They wait here rather than in the
// message, so one whose message is never dispatched (the program ending first) is still freed.
struct PendingReminders {
    std::mutex mutex;
    std::deque<OrderReminderTexts> texts;
};

// Built at the first call, so the queue exists for whichever thread or static object reaches it
// first.
PendingReminders& Pending() {
    static PendingReminders pending;
    return pending;
}

const platform::RestingState kPendingState(
    "order reminders waiting",
    [] {
        std::lock_guard lock(Pending().mutex);
        return Pending().texts.empty() ? std::string() : std::to_string(Pending().texts.size());
    },
    [] {
        std::lock_guard lock(Pending().mutex);
        Pending().texts.clear();
    });

// A zero-padded text field, cut at its first zero byte.
CString FieldText(const BYTE* answer, int offset, int width) {
    return FixedFieldText(reinterpret_cast<const char*>(answer + offset), static_cast<size_t>(width));
}

} // namespace

bool ReadStrategyNotice(const BYTE* answer, int length, OrderReminderTexts* out) {
    // The fixed fields read below all end by byte 185, so this one check covers them. A negative
    // length fails here too, before it is cast to size_t.
    if (answer == nullptr || out == nullptr || length < kGuidanceOffset)
        return false;
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const DWORD guidance = bytes.Field<DWORD>(kGuidanceLengthOffset);
    // Compared as unsigned, so 0xFFFFFFFF counts as huge and not as -1. A notice of 189 bytes has
    // 4 left for the guidance: a stated 4 passes, 5 is refused.
    if (guidance > static_cast<DWORD>(length - kGuidanceOffset))
        return false;
    const CTime when(static_cast<time_t>(bytes.Field<LONG>(kTimeOffset)));
    out->time = when.Format("%Y-%m-%d %H:%M:%S");
    out->strategy = FieldText(answer, kStrategyOffset, kStrategyWidth);
    out->publisher = FieldText(answer, kPublisherOffset, kPublisherWidth);
    out->guidance = FieldText(answer, kGuidanceOffset, static_cast<int>(guidance));
    return true;
}

void PostOrderReminder(const BYTE* answer, int length) {
    OrderReminderTexts texts;
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !ReadStrategyNotice(answer, length, &texts))
        return;
    // Held across the post: a thread woken by the message waits here until the texts are queued
    // and so does not find the queue empty. A failed post queues nothing.
    std::lock_guard lock(Pending().mutex);
    if (::PostThreadMessage(app->m_nThreadID, kOrderReminderMessage, 0, 0))
        Pending().texts.push_back(std::move(texts));
}

std::optional<OrderReminderTexts> TakeOrderReminder() {
    std::lock_guard lock(Pending().mutex);
    // The queue can be empty although a message arrived, as when the resting state cleared it in
    // between.
    if (Pending().texts.empty())
        return std::nullopt;
    OrderReminderTexts texts = std::move(Pending().texts.front());
    Pending().texts.pop_front();
    return texts;
}

void ShowStrategySignal(const OrderReminderTexts& texts) {
    if (OrderReminderShower)
        OrderReminderShower(texts);
}

void PlayStrategySound() {
    if (GetPublicData()->GetOptionInt(kStrategySoundOption) >= 1)
        ::PlaySound(GetUserPath(kUserPathSettings, 0) + kStrategySoundFile, nullptr,
                    SND_FILENAME | SND_ASYNC);
}
