#include "common/config/market_folder_name.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

struct MarketFolder {
    WORD wGroup;
    const char* pszName;
};

constexpr MarketFolder kMarketFolders[] = {
    {0x1100, "国内股票-上证证券"},
    {0x1200, "国内股票-深证证券"},
    {0x2100, "港股-主板市场"},
    {0x2200, "港股-创业板市场"},
    {0x2300, "港股-指数市场"},
    {0x4100, "期货-大连期货"},
    {0x4200, "期货-上海期货"},
    {0x4300, "期货-郑州期货"},
    {0x4410, "期货-lme盘"},
    {0x4420, "期货-lme电子盘"},
    {0x4500, "期货-股指期货"},
    {0x4600, "期货-自定义"},
    {0x4610, "期货-大宗钢铁"},
    {0x4620, "期货-大连套利"},
    {0x4630, "期货-有色金属"},
    {0x4640, "期货-渤海石油"},
    {0x4650, "期货-开发式基金"},
    {0x4660, "期货-板块指数"},
    {0x4670, "期货-三类指数"},
    {0x4680, "期货-B股转港股"},
    {0x4800, "期货-黄金白银"},
    {0x4900, "期货-现货"},
    {0x5110, "国际指数-澳洲"},
    {0x5120, "国际指数-欧洲"},
    {0x5130, "国际指数-美洲"},
    {0x5140, "国际指数-泰国"},
    {0x5150, "国际指数-印尼"},
    {0x5160, "国际指数-日韩"},
    {0x5170, "国际指数-新加坡"},
    {0x5180, "国际指数-菲律宾"},
    {0x5190, "国际指数-中国大陆"},
    {0x51A0, "国际指数-中国台湾"},
    {0x51B0, "国际指数-马来西亚"},
    {0x5300, "外盘-CBOT"},
    {0x5400, "外盘-NYMEX"},
    {0x5500, "外盘-COMEX"},
    {0x5600, "外盘-TOCOM"},
    {0x5700, "外盘-IPE"},
    {0x5800, "外盘-NYBOT"},
    {0x5900, "外盘-贵金属"},
    {0x5A00, "外盘-期指"},
    {0x5B00, "外盘-SICOM"},
    {0x5C00, "外盘-LIBOR"},
    {0x5E10, "外盘-ICE1"},
    {0x5E20, "外盘-ICE2"},
    {0x5E30, "外盘-CME"},
    {0x5E40, "外盘-纳斯达克交易所"},
    {0x5E50, "外盘-纽约商品交易所"},
    {0x5E60, "外盘-纽约商品交易所电子盘"},
    {0x5E70, "外盘-CME电子盘"},
    {0x5E80, "外盘-CBOT电子盘"},
    {0x5E90, "外盘-伦敦证券交易所"},
    {0x5EA0, "外盘-东京证券交易所"},
    {0x5EB0, "外盘-港股"},
    {0x5F10, "外盘-黄金期货"},
    {0x5F20, "外盘-金凯讯"},
    {0x5F30, "外盘-新加坡"},
    {0x5F40, "外盘-纽约交易所"},
    {0x8100, "外汇-基本汇率"},
    {0x8200, "外汇-交叉汇率"},
    {0x8300, "外汇-期汇"},
};

const MarketFolder* FindMarketFolder(WORD wMarket) {
    const WORD wGroup = wMarket & 0xFFF0;
    const auto* it = std::find_if(std::begin(kMarketFolders), std::end(kMarketFolders),
                                  [wGroup](const MarketFolder& folder) { return folder.wGroup == wGroup; });
    return it != std::end(kMarketFolders) ? it : nullptr;
}

} // namespace

LPSTR GetMarketDataFolderName(WORD wMarket, LPSTR lpszBuffer, int nSize) {
    if (lpszBuffer == nullptr || nSize <= 0)
        return lpszBuffer;
    std::memset(lpszBuffer, 0, static_cast<size_t>(nSize));
    if (const MarketFolder* folder = FindMarketFolder(wMarket))
        std::strncpy(lpszBuffer, folder->pszName, static_cast<size_t>(nSize - 1));
    return lpszBuffer;
}

LPSTR GetMarketLongName(WORD wMarket, LPSTR lpszBuffer, int nSize) {
    if (lpszBuffer == nullptr || nSize <= 0)
        return lpszBuffer;
    if (FindMarketFolder(wMarket) != nullptr)
        return GetMarketDataFolderName(wMarket, lpszBuffer, nSize);
    std::memset(lpszBuffer, 0, static_cast<size_t>(nSize));
    std::snprintf(lpszBuffer, static_cast<size_t>(nSize), "%hx", static_cast<unsigned short>(wMarket));
    return lpszBuffer;
}
