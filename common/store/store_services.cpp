#include "common/store/store_services.h"

#include "common/config/zov_zip_api.h"
#include "common/stock/stock_pos_array.h"
#include "common/store/local_data_path.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <mutex>

namespace {

struct ZipApiSlot {
    std::mutex lock;
    CZovZipApi* api = nullptr;
};

ZipApiSlot& TheZipApi() {
    static ZipApiSlot slot;
    return slot;
}

template <size_t N> bool MarketListed(WORD value, const WORD (&list)[N]) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

} // namespace

CString GetDataRoot() {
    return AfterCloseDataRoot();
}

CStockManager* GetStockManager() {
    static CStockManager manager;
    return &manager;
}

CZovZipApi* GetZipApi() {
    ZipApiSlot& slot = TheZipApi();
    std::lock_guard<std::mutex> hold(slot.lock);
    if (!slot.api) {
        slot.api = new CZovZipApi;
        slot.api->Bind();
    }
    return slot.api;
}

void ReleaseZipApi() {
    ZipApiSlot& slot = TheZipApi();
    std::lock_guard<std::mutex> hold(slot.lock);
    delete slot.api;
    slot.api = nullptr;
}

void PacketBuffer::Clear() {
    data = nullptr;
    length = 0;
}

void PacketBuffer::Alloc(int n) {
    Free();
    if (n <= 0)
        return;
    data = new BYTE[static_cast<size_t>(n) + 1]();
    length = n;
}

void PacketBuffer::Free() {
    delete[] data;
    Clear();
}

BOOL IsSpecialMarketCode(const CodeInfo* code) {
    static const WORD kGroups[] = {0x4180, 0x4190, 0x4380, 0x5D90, 0x5DD0};
    static const WORD kWords[] = {0x4284, 0x4286, 0x4289, 0x428A};
    return code && (MarketListed(code->market & 0xFFF0, kGroups) || MarketListed(code->market, kWords));
}

BOOL IsOtherSpecialMarketCode(const CodeInfo* code) {
    static const WORD kGroups[] = {0x5900, 0x4400, 0x5DE0, 0x5DA0, 0x5E10, 0x5E20, 0x5D80};
    static const WORD kWords[] = {0x5380, 0x53A0, 0x53B0, 0x53C0, 0x4281, 0x4282,
                                  0x4283, 0x4285, 0x4287, 0x4288, 0x428B, 0x428C};
    return code && (MarketListed(code->market & 0xFFF0, kGroups) || MarketListed(code->market, kWords));
}

int LastWeekdayOfMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    static const int kLastDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int day = kLastDays[month - 1] + (month == 2 && leap ? 1 : 0);
    const int weekday = CTime(year, month, day, 12, 0, 0).GetDayOfWeek();
    if (weekday == 7)
        day -= 1;
    else if (weekday == 1)
        day -= 2;
    return day;
}
