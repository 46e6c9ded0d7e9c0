#include "tools/demo_market/demo_store_stamp.h"

#include "common/store/local_data_path.h"
#include "platform/base/profile.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr char kDemoStampSection[] = "demo_market";
constexpr char kDemoStampKey[] = "stamp";

CString DemoStampPath() {
    InitDataFolders();
    return AfterCloseDataRoot() + "demo_market.ini";
}

} // namespace

std::string DemoStoreStamp(const DemoModel& model) {
    char text[64];
    std::snprintf(text, sizeof text, "%" PRIu64 " %ld %d", model.Seed(), static_cast<long>(model.TradeDate()),
                  kDemoGeneratorVersion);
    // A day cut short holds other data than the whole day: its minute is part of the stamp.
    if (!model.IsTradeDateCut())
        return text;
    char cut[32];
    std::snprintf(cut, sizeof cut, " cut %02d%02d", model.TradeDateCut() / 60, model.TradeDateCut() % 60);
    return text + std::string(cut);
}

bool IsDemoStoreCurrent(const DemoModel& model) {
    char stored[64] = "";
    GetPrivateProfileString(kDemoStampSection, kDemoStampKey, "", stored, sizeof stored, DemoStampPath());
    return DemoStoreStamp(model) == stored;
}

bool WriteDemoStoreStamp(const DemoModel& model) {
    return WritePrivateProfileString(kDemoStampSection, kDemoStampKey, DemoStoreStamp(model).c_str(),
                                     DemoStampPath()) != FALSE;
}
