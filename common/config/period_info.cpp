#include "common/config/period_info.h"

#include "common/config/channel_routing.h"
#include "common/config/marvane_app.h"

#include <cstdlib>
#include <cstring>

namespace {

struct PeriodTypeRow {
    int multiple;
    WORD unit;
    const char* name;
};

// Types 1 to 16; type 9 is the multi-period.
const PeriodTypeRow kPeriodTypes[] = {
    {1, 192, "1分"},  {1, 48, "5分"},    {3, 48, "15分"},     {6, 48, "30分"},
    {12, 48, "60分"}, {1, 16, "日线"},   {7, 16, "周线"},     {30, 16, "月线"},
    {0, 0, nullptr},  {36, 48, "180分"}, {120, 192, "120分"}, {240, 192, "240分"},
    {90, 16, "季线"}, {360, 16, "年线"}, {3, 192, "3分"},     {10, 192, "10分"},
};

const struct {
    int column;
    int field;
} kColumnFields[] = {
    {10048, 0},  {10049, 3},  {10051, 4},  {10053, 1},  {10054, 2},  {10055, 6},  {10056, 16},
    {10061, 6},  {10062, 7},  {10063, 16}, {10064, 17}, {10067, 5},  {10102, 6},  {10103, 7},
    {10104, 8},  {10105, 9},  {10106, 10}, {10107, 11}, {10108, 12}, {10109, 13}, {10110, 14},
    {10111, 15}, {10112, 16}, {10113, 17}, {10114, 18}, {10115, 19}, {10116, 20}, {10117, 21},
    {10118, 22}, {10119, 23}, {10120, 24}, {10121, 25}, {10126, 27}, {10127, 27},
};

const struct {
    float upTo;
    float step;
} kPriceSteps[] = {
    {0.25f, 0.001f}, {0.5f, 0.005f},  {2.0f, 0.01f},  {5.0f, 0.025f},  {30.0f, 0.05f},
    {50.0f, 0.1f},   {100.0f, 0.25f}, {200.0f, 0.5f}, {1000.0f, 1.0f}, {9995.0f, 2.5f},
};

int MultiPeriodSetting(const char* key, int fallback) {
    IMarvaneApp* app = GetMarvaneApp();
    if (!app)
        return fallback;
    CString text;
    text.Format("%d", fallback);
    return std::atoi(app->GetProfileString("多日线天数", key, text));
}

// Reads the fields of the set bits of mask (bits first..first+count-1) into table, in bit order.
bool ReadMaskedFields(const BYTE* record, size_t length, size_t& offset, DWORD mask, int firstBit, int count,
                      LONG* table) {
    for (int bit = 0; bit < count; ++bit) {
        if (!(mask & (1u << (firstBit + bit))))
            continue;
        if (length < offset + 4)
            return false;
        std::memcpy(&table[bit], record + offset, 4);
        offset += 4;
    }
    return true;
}

bool StoresPriceAsInteger(const CodeInfo& code) {
    return SameMarketClass(code.market, 0x8000) || SameMarketClass(code.market, 0x4000) ||
           SameMarketClass(code.market, 0x5000);
}

} // namespace

int GetPeriodTypeInfo(int type, int* multiple, WORD* unit, CString* name) {
    if (type < 1 || type > 16)
        return 0;
    if (type == kMultiPeriodType)
        return 1;
    const PeriodTypeRow& row = kPeriodTypes[type - 1];
    if (multiple)
        *multiple = row.multiple;
    if (unit)
        *unit = row.unit;
    if (name)
        *name = row.name;
    return 1;
}

int GetMultiPeriodInfo(int type, int* multiple, WORD* unit, CString* name, int* kind) {
    if (multiple)
        *multiple = 1;
    if (type != kMultiPeriodType)
        return 0;
    const int setting = MultiPeriodSetting("多周期类型", 0);
    int count = 0;
    WORD settingUnit = kPeriodUnitOfDay;
    const char* format = "%d日";
    if (setting == 2) {
        count = MultiPeriodSetting("多秒钟", 3);
        settingUnit = kPeriodUnitOfSecond;
        format = "%d秒";
    } else if (setting == 1) {
        count = MultiPeriodSetting("多分钟", 3);
        settingUnit = kPeriodUnitOfMinute;
        format = "%d分";
    } else {
        count = MultiPeriodSetting("多日线天数", 10);
    }
    if (multiple)
        *multiple = count;
    if (unit)
        *unit = settingUnit;
    if (name)
        name->Format(format, count);
    if (kind)
        *kind = setting;
    return 0;
}

int IsBasicPeriod(int index, int subType) {
    return index < 6 || (index == kMultiPeriodType && (subType == 1 || subType == 2));
}

int GetPageDefaultUnit() {
    return kPeriodUnitOfFiveMinutes;
}

int RealTimeFieldOfColumn(int column) {
    for (const auto& row : kColumnFields) {
        if (row.column == column)
            return row.field;
    }
    return -1;
}

void GetFuturesTradeKind(CString& text, LONG volume, LONG interestChange, BYTE buyerInitiated) {
    if (volume + interestChange == 0)
        text = "双平仓";
    else if (volume == interestChange)
        text = "双开仓";
    else if (interestChange == 0)
        text = "换手";
    else if (interestChange < 0)
        text = buyerInitiated ? "空平仓" : "多平仓";
    else
        text = buyerInitiated ? "多开仓" : "空开仓";
}

float GetPriceStep(float price, WORD market) {
    if ((market & 0x000F) == 3)
        return 0.05f;
    for (const auto& row : kPriceSteps) {
        if (price <= row.upTo)
            return row.step;
    }
    return 0.001f;
}

CString GetInstrumentWord(WORD market) {
    const WORD marketClass = market & 0xF000;
    if (marketClass == 0x4000 || marketClass == 0x5000)
        return "合约";
    if (marketClass == 0x8000)
        return "货币";
    return "股票";
}

const BYTE* DecodeMaskedQuote(const BYTE* record, size_t length, DWORD firstMask, DWORD secondMask,
                              LONG* first28, LONG* second6, CodeInfo* code) {
    if (!record || !first28 || !second6 || length < sizeof(CodeInfo))
        return nullptr;
    if (code)
        std::memcpy(code, record, sizeof(CodeInfo));
    size_t offset = sizeof(CodeInfo);
    if (!ReadMaskedFields(record, length, offset, firstMask, 0, 28, first28) ||
        !ReadMaskedFields(record, length, offset, secondMask, 0, 6, second6))
        return nullptr;
    return record + offset;
}

int DecodeMaskedQuoteEx(const BYTE* record, size_t length, LONG* first28, LONG* second6, const CodeInfo& code,
                        LONG* third20, DWORD firstMask, DWORD secondMask) {
    if (!record || !first28 || !second6 || !third20 || (firstMask == 0 && secondMask == 0))
        return 0;
    size_t offset = 0;
    if (!ReadMaskedFields(record, length, offset, firstMask, 0, 28, first28))
        return 0;
    if ((firstMask & (1u << 5)) && StoresPriceAsInteger(code)) {
        const float value = static_cast<float>(first28[5]);
        std::memcpy(&first28[5], &value, 4);
    }
    if (!ReadMaskedFields(record, length, offset, secondMask & 0x0F, 0, 4, second6))
        return 0;
    if (secondMask & 0x10) {
        if (length < offset + 4)
            return 0;
        offset += 4;
    }
    if (!ReadMaskedFields(record, length, offset, secondMask & 0x20, 5, 1, second6 + 5) ||
        !ReadMaskedFields(record, length, offset, secondMask, 6, 20, third20))
        return 0;
    return static_cast<int>(offset);
}
