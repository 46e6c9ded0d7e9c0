#pragma once
// The program's side of the alarm codes, played by a window that resolves instruments from a table,
// answers every other code with 0 and remembers what it was sent; and a builder of the bytes the
// alarm files hold, assembled by hand.
#include "common/formula/compile_data_host_test_support.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/cstring.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace alarm_testing {

inline std::unique_ptr<StockUserInfo> MakeStock(WORD market, const char* code, const char* name) {
    auto stock = std::make_unique<StockUserInfo>();
    stock->code.market = market;
    std::memcpy(stock->code.code, code, std::min<size_t>(std::strlen(code), 6));
    std::strncpy(stock->name, name, sizeof(stock->name) - 1);
    return stock;
}

struct AlarmHostCall {
    WPARAM code;
    LPARAM argument;
};

struct AlarmHost {
    std::vector<AlarmHostCall> calls;
    std::vector<StockUserInfo*> known;
    // Answers the codes other than 19 when set; every code is still remembered.
    std::function<LRESULT(WPARAM, LPARAM)> answer;

    LRESULT Answer(WPARAM code, LPARAM argument) {
        if (code == 19) {
            auto* asked = reinterpret_cast<const CodeInfo*>(argument);
            for (StockUserInfo* stock : known)
                if (stock->code == *asked)
                    return reinterpret_cast<LRESULT>(stock);
            return 0;
        }
        calls.push_back({code, argument});
        return answer ? answer(code, argument) : 0;
    }
    // The codes sent, resolutions left out.
    std::vector<std::pair<WPARAM, LPARAM>> Sent() const {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const AlarmHostCall& call : calls)
            out.emplace_back(call.code, call.argument);
        return out;
    }
};

class AlarmHostWindow : public formula_testing::CompileDataHostWindow<AlarmHost> {
public:
    AlarmHostWindow() : CompileDataHostWindow("AlarmHostTest") {}
};

// A window test with the program's host window and the instruments it resolves.
class AlarmHostTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host = std::make_unique<AlarmHostWindow>();
    }
    void TearDown() override {
        host.reset();
        WindowTest::TearDown();
    }
    // An instrument the host resolves, kept in stocks for the test's life.
    StockUserInfo* AddKnownStock(WORD market, const char* code, const char* name) {
        stocks.push_back(MakeStock(market, code, name));
        host->host.known.push_back(stocks.back().get());
        return stocks.back().get();
    }

    std::unique_ptr<AlarmHostWindow> host;
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
};

// A press on a dialog's control, as the user's click gives it.
inline void Press(HWND dialog, int id) {
    platform::testing::Click(::GetDlgItem(dialog, id), {3, 3});
    platform::testing::RunUntilIdle();
}

// A click on a list row.
inline void ClickRow(CListCtrl& list, int row) {
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_LABEL);
    platform::testing::Click(list.GetSafeHwnd(), {rect.left + 2, rect.top + 2});
    platform::testing::RunUntilIdle();
}

// Little-endian bytes as the archive writes them.
class Bytes {
public:
    Bytes& I32(int32_t v) { return Raw(&v, 4); }
    Bytes& I16(uint16_t v) { return Raw(&v, 2); }
    Bytes& F64(double v) { return Raw(&v, 8); }
    // Texts under 255 bytes carry a one-byte length.
    Bytes& Text(const std::string& text) {
        const auto length = static_cast<uint8_t>(text.size());
        Raw(&length, 1);
        return Raw(text.data(), text.size());
    }
    Bytes& Append(const std::string& more) {
        data += more;
        return *this;
    }
    std::string data;

private:
    Bytes& Raw(const void* p, size_t n) {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
};

} // namespace alarm_testing
