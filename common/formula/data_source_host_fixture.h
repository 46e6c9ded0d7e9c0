#pragma once
// Test fixture for the data source's host requests: a window of the "Compile Data" message that
// answers from records the test fills in and remembers every request.
#include "common/formula/compile_data_host_test_support.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace formula_testing {

inline DataSourceRequest Request(WORD market, const char* code) {
    DataSourceRequest request{};
    request.code.market = market;
    std::memcpy(request.code.code, code, std::min<size_t>(std::strlen(code), 6));
    return request;
}

// The host program's data window: answers each "Compile Data" request from what the test put here and
// remembers what it was asked.
struct FakeHost {
    struct Call {
        UINT id;
        LPARAM argument;
        // The code text of a quote request, copied: the caller's text is gone once the call returns.
        std::string text;
    };
    std::vector<Call> calls;
    LRESULT priceUnit = 0;
    LRESULT decimals = 0;
    StockUserInfo stock;
    bool knowsStock = false;
    BarListAnswer barAnswer{};
    bool hasBars = false;
    BarRequestBody lastBody{};
    DataSourceRequest lastRequest{};
    HisFinanceData finance{};
    bool hasFinance = false;
    CArray<ChuQuanData*, ChuQuanData*> exRights;
    bool hasExRights = false;
    LRESULT marketEntry = -1;
    WORD askedMarket = 0;
    LRESULT figureState = -1;
    const RealtimeQuoteRecord* quote = nullptr;
    // What the host does on a refresh request (loading a second-period source, say).
    std::function<void()> onRefresh;

    LRESULT Answer(UINT id, LPARAM argument) {
        calls.push_back({id, argument, {}});
        if (id == HostQuoteRecord || id == HostFigureSessions)
            calls.back().text = reinterpret_cast<LPCSTR>(argument);
        switch (id) {
        case HostPriceUnit:
            return priceUnit;
        case HostPriceDecimals:
            return decimals;
        case HostStockByCode:
            return knowsStock ? reinterpret_cast<LRESULT>(&stock) : 0;
        case HostBars: {
            auto* pair = reinterpret_cast<const BarRequestArgument*>(argument);
            lastBody = *pair->body;
            lastRequest = *pair->request;
            return hasBars ? reinterpret_cast<LRESULT>(&barAnswer) : 0;
        }
        case HostFinanceRecord:
            return hasFinance ? reinterpret_cast<LRESULT>(&finance) : 0;
        case HostExRights:
            return hasExRights ? reinterpret_cast<LRESULT>(&exRights) : 0;
        case HostMarketKindEntry:
            askedMarket = *reinterpret_cast<const WORD*>(argument);
            return marketEntry;
        case HostFigureSessions:
            return figureState;
        case HostRefreshFigure:
            if (onRefresh)
                onRefresh();
            return 0;
        case HostQuoteRecord:
            return reinterpret_cast<LRESULT>(quote);
        default:
            return 0;
        }
    }
    int Count(UINT id) const {
        int n = 0;
        for (const Call& call : calls)
            n += call.id == id;
        return n;
    }
};

// The fake host installed as the data source's host window for the life of the object.
class FakeHostWindow : public CompileDataHostWindow<FakeHost> {
public:
    FakeHostWindow() : CompileDataHostWindow("FormulaHostData") {
        CUODataSource::SetHostDataWindow(Handle());
    }
    ~FakeHostWindow() { CUODataSource::SetHostDataWindow(nullptr); }
};

class DataSourceHostTest : public platform::testing::WindowTest {
protected:
    FakeHostWindow window;
    FakeHost& host = window.host;
};

} // namespace formula_testing
