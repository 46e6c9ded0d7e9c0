/*
 * Turns 16-bit market codes into titles by comparing masked parts of the code: the top hexadecimal
 * digit for the class, the top two for the group and the top three for the key. GetBlockTitle
 * names the lists under 0x1140 itself and leaves other codes to GetMarketName, which uses fixed
 * names or the kind table of the bourse. A code without a title gives an empty text.
 */
#include "lmr/settings/public_data.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/kind_commands.h"

#include <cstring>

namespace {

constexpr const char* kGlobalIndexes = "全球指数";

bool inKeyRange(WORD key, WORD low, WORD high) {
    return key >= low && key <= high;
}

CString kindName(const MarketKindEntry& kind) {
    // A name may fill its field with no terminator, so the length is limited to the field.
    CString name(kind.name, static_cast<int>(strnlen(kind.name, sizeof(kind.name))));
    name.Trim();
    return name;
}

CString exchangeOfGroup(WORD group) {
    switch (group) {
    case 0x4100:
        return "大连商品交易所";
    case 0x4200:
        return "上海期货交易所";
    case 0x4300:
        return "郑州商品交易所";
    case 0x4500:
        return "中国金融交易所";
    case 0x4600:
        return "广州期货交易所";
    default:
        return CString();
    }
}

CString bankOfKey(WORD key) {
    switch (key) {
    case 0x5600:
        return "工商银行";
    case 0x5610:
        return "建设银行";
    case 0x5620:
        return "农业银行";
    case 0x5640:
        return "中国银行";
    default:
        return CString();
    }
}

} // namespace

CString CPublicData::GetMarketName(WORD market) {
    const WORD key = market & 0xFFF0;
    // This comes before the main frame test, so these names are given without a window. Code
    // 0x5123 has key 0x5120 and falls in the first range.
    if (inKeyRange(key, 0x5110, 0x51E0) || inKeyRange(key, 0x5220, 0x52E0))
        return kGlobalIndexes;
    if (!GetSettingsHooks().hasMainFrame || !GetSettingsHooks().hasMainFrame())
        return CString();
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr)
        return CString();
    // From here the first kind of the bourse decides, not the code asked for.
    const WORD first = bourse->kinds[0].market;
    const WORD firstClass = first & 0xF000;
    const WORD firstKey = first & 0xFFF0;
    const bool bank = firstKey == 0x5600 || firstKey == 0x5610 || firstKey == 0x5620 || firstKey == 0x5640;
    if (firstClass == 0x4000 || (firstClass == 0x5000 && !bank)) {
        // The count is held between 0 and the size of the kind table so that the loop stays inside
        // it.
        const int count = std::min<int>(std::max<int>(bourse->kindCount, 0), kMaxMarketKinds);
        for (int i = 0; i < count; ++i) {
            if (bourse->kinds[i].market == market)
                return kindName(bourse->kinds[i]);
        }
        // With no exact kind the group answers: a first kind of 0x4201 gives the name under
        // 0x4200, and one of class 0x5000 gives an empty text.
        return exchangeOfGroup(first & 0xFF00);
    }
    if (firstClass == 0x8000) {
        if ((first & 0xFF00) == 0x8100)
            return "外汇直盘";
        if ((first & 0xFF00) == 0x8200)
            return "外汇交叉盘";
        return CString();
    }
    return bankOfKey(firstKey);
}

CString CPublicData::GetBlockTitle(const CodeInfo* linkCode) {
    if (linkCode == nullptr)
        return CString();
    const WORD market = linkCode->market;
    if ((market & 0xFFF0) != 0x1140)
        return GetMarketName(market);
    switch (market) {
    case 0x1140:
        return "所有指数";
    case 0x1141:
        return "所有A股";
    case 0x1142:
        return "所有B股";
    case 0x1143:
        return "所有债券";
    case 0x1144:
        return "所有基金";
    case 0x114A:
        return "所有权证";
    default:
        return CString();
    }
}

int CPublicData::GetMarketOfCommand(int id) {
    return GetKindOfCommandId(id);
}

int CPublicData::GetCommandOfMarket(WORD key, int index) {
    return GetKindCommandId(key, index);
}
