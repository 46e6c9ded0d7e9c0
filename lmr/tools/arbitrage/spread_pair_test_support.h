#pragma once
// Test support of the spread pairs: the demo markets' futures in the test's own program folder, a
// click as a user's, the page on the add dialog's tab, and the rows of the pair list as a user reads
// them.
#include "lmr/settings/public_data.h"
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"
#include "lmr/tools/arbitrage/spread_pair_file.h"
#include "lmr/tools/trading/dialog_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spread_pair_testing {

// Each test in its own program folder over the demo markets, with fresh settings, put away after.
template <class Base = ::testing::Test> class SpreadPairTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        UseTestProgramFolder();
        ResetPublicData();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        FreeAllBourseInfo();
        ResetPublicData();
        ResetUserPathCaches();
        Base::TearDown();
    }
    // The futures contract of the code.
    static StockUserInfo* Contract(const char* code) {
        const CodeInfo key = MakeBlankPaddedCode(0x4000, code);
        return GetStockUserInfo(&key, FALSE);
    }
    // The key's value in the pairs' file.
    static std::string Key(const char* key) {
        return std::string(ReadIniText("TLFX", key, "", SpreadPairFile()));
    }
};

// A click on the item, handled before the script goes on.
inline void Press(HWND dialog, UINT id) {
    trading_testing::ClickItem(dialog, id);
    platform::testing::RunUntilIdle();
}

// The contract page on the add dialog's tab.
inline HWND ChooserPage(HWND chooser) {
    return ::FindWindowEx(::GetDlgItem(chooser, CDlgChooseTLFX::kTabs), nullptr, nullptr, nullptr);
}

// "pair|mode" per row, in list order.
inline std::vector<std::string> Rows(CListCtrl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(std::string(list.GetItemText(i, 0)) + "|" + std::string(list.GetItemText(i, 1)));
    return rows;
}

} // namespace spread_pair_testing
