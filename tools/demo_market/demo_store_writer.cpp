#include "tools/demo_market/demo_store_writer.h"

#include "common/store/bar_file.h"
#include "common/store/local_data_path.h"
#include "common/store/market_init.h"
#include "common/store/pinyin_abbreviation.h"

namespace {
// The initialisation queue refuses records without an owner; the store writer is its own.
int gDemoStoreOwner = 1;
} // namespace

bool WriteDemoStore(const DemoModel& model) {
    InitDataFolders();
    LoadPinyinTable();
    const std::string packet = BuildDemoInitPacket(model);
    ProcessInitPacket(NewInitRecord(1, 1, &gDemoStoreOwner, packet.data(), packet.size()));
    bool written = true;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const DemoInstrument& instrument = model.Instruments()[i];
        BarRequestBody body{};
        body.periodCount = 1;
        body.periodUnit = kPeriodDay;
        body.code = MakeInitCode(instrument.market, instrument.code);
        const CString path = BuildLocalPath(&body.code, kPeriodDay, kPathStore, CString(), &body);
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(i));
        if (bars.empty())
            continue;
        written = WriteBarFile(path, bars.data(), static_cast<int>(bars.size())) && written;
    }
    return written;
}
