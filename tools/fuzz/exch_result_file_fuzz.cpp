// Loads arbitrary bytes through the trading-system test's record loaders, in the order of a result
// file: formula, model, buy and close-out settings, statistics, deal flows, parameter ranges.
#include "common/config/archive_file.h"
#include "common/tradetest/deal_flow.h"
#include "common/tradetest/exch_optimize.h"
#include "common/tradetest/exch_settings.h"
#include "common/tradetest/stock_result.h"
#include "platform/base/archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TExchExp exp;
    TExchModel model;
    TExchBuy buy;
    TExchSell sell;
    TCaclAllStockResult summary;
    TDealFlowList flows;
    TExchOptimize optimize;
    LoadArchiveBytes(data, size, [&](CArchive& ar) {
        exp.LoadFormula(ar, nullptr);
        model.Serialize(ar);
        buy.Serialize(ar);
        sell.Serialize(ar);
        summary.Serialize(ar);
        flows.Serialize(ar);
        optimize.Serialize(ar);
        optimize.CombinationCount();
    });
    return 0;
}
