#pragma once
// Test support of the pair dialogs: a click as a user's, the page on the add dialog's tab, and the
// rows of the pair list as a user reads them.
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"
#include "lmr/tools/trading/dialog_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/list_view.h"

#include <string>
#include <vector>

namespace spread_pair_testing {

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
