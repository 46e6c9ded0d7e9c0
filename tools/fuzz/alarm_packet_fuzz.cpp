// Feeds arbitrary bytes to the price-alarm engine as a pushed real-time packet (0x0A03), against an
// armed alarm of the first item's code, and reads them as a short-term alarm answer (0x0A0C) whose
// entries become rows.
#include "lmr/frame/short_alarm_texts.h"
#include "lmr/tools/alarms/alarm_engine.h"

#include "tools/fuzz/fuzz_run_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool markets = (UseDemoMarketsForTheRun(), true);
    (void)markets;
    std::vector<BYTE> packet(data, data + size);
    CHQAlarmSysCon condition;
    condition.stock = std::make_unique<HqAlarmStockPriData>();
    if (packet.size() >= 28)
        std::memcpy(&condition.stock->code, packet.data() + 20, sizeof(CodeInfo));
    condition.stock->firstLimit = 10;
    condition.stock->secondLimit = 5;
    condition.stock->riseRate = 1;
    condition.stock->fallRate = 1;
    condition.stock->active = 1;
    AlarmMessageList messages;
    EvaluateAlarmPacket(condition, packet.data(), static_cast<int>(packet.size()), 0, messages, nullptr);
    for (const ShortAlarmEntry& entry : ReadShortAlarmAnswer(packet.data(), packet.size()))
        MakeHitRecord(MakeShortAlarmRow(entry));
    return 0;
}
