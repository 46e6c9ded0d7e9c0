// A strategy notice from the information server (answer 0x0E0D) read into a reminder's texts.
#include "lmr/frame/order_reminder.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    const std::vector<BYTE> answer(data, data + size);
    OrderReminderTexts texts;
    ReadStrategyNotice(answer.data(), static_cast<int>(answer.size()), &texts);
    return 0;
}
