#include "lmr/frame/order_reminder.h"

#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/backend/sound_api.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kTimeOffset = 16;
constexpr int kStrategyOffset = 20;
constexpr int kStrategyWidth = 32;
constexpr int kPublisherOffset = 52;
constexpr int kPublisherWidth = 64;
constexpr int kGuidanceLengthOffset = 181;
constexpr int kGuidanceOffset = 185;

OrderReminderShower& Shower() {
    static OrderReminderShower shower;
    return shower;
}

const platform::RestingState kShowerState(
    "order reminder shower", [] { return Shower() ? std::string("installed") : std::string(); },
    [] { Shower() = nullptr; });

// A zero-padded text field, cut at its first zero byte.
CString FieldText(const BYTE* answer, int offset, int width) {
    return FixedFieldText(reinterpret_cast<const char*>(answer + offset), static_cast<size_t>(width));
}

} // namespace

bool ReadStrategyNotice(const BYTE* answer, int length, OrderReminderTexts* out) {
    if (answer == nullptr || out == nullptr || length < kGuidanceOffset)
        return false;
    const DWORD guidance = ReadField<DWORD>(answer, kGuidanceLengthOffset);
    if (guidance > static_cast<DWORD>(length - kGuidanceOffset))
        return false;
    const CTime when(static_cast<time_t>(ReadField<LONG>(answer, kTimeOffset)));
    out->time = when.Format("%Y-%m-%d %H:%M:%S");
    out->strategy = FieldText(answer, kStrategyOffset, kStrategyWidth);
    out->publisher = FieldText(answer, kPublisherOffset, kPublisherWidth);
    out->guidance = FieldText(answer, kGuidanceOffset, static_cast<int>(guidance));
    return true;
}

void PostOrderReminder(const BYTE* answer, int length) {
    auto texts = std::make_unique<OrderReminderTexts>();
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !ReadStrategyNotice(answer, length, texts.get()))
        return;
    if (::PostThreadMessage(app->m_nThreadID, kOrderReminderMessage, 0,
                            reinterpret_cast<LPARAM>(texts.get())))
        texts.release();
}

void SetOrderReminderShower(OrderReminderShower shower) {
    Shower() = std::move(shower);
}

void ShowOrderReminder(const OrderReminderTexts& texts) {
    if (Shower())
        Shower()(texts);
}

void PlayStrategySound() {
    if (GetPublicData()->GetOptionInt(kStrategySoundOption) >= 1)
        ::PlaySound(GetUserPath(kUserPathSettings, 0) + kStrategySoundFile, nullptr,
                    SND_FILENAME | SND_ASYNC);
}
