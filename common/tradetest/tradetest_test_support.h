#pragma once
// Helpers of the trading-system engine's tests: record streams through a memory file, the engine's
// values reset per test, and a report list on a real parent window.
#include <gtest/gtest.h>

#include "common/formula/value_kinds.h"
#include "common/tradetest/exch_optimize.h"
#include "common/tradetest/exch_values.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/controls/list_view.h"

#include <string>
#include <vector>

namespace tradetest_testing {

// A formula parameter, new, with its current value and its range.
inline CNumericValue* FormulaParameter(double current, double minimum, double maximum, double step) {
    auto* value = new CNumericValue;
    value->SetCurrent(current);
    value->SetMinimum(minimum);
    value->SetMaximum(maximum);
    value->SetStep(step);
    return value;
}

// The values an optimised parameter steps through; the range keeps its name.
inline void SetStepping(TExchOptimizeRange& range, double minValue, double maxValue, double step) {
    range.minValue = minValue;
    range.maxValue = maxValue;
    range.step = step;
}

// The bytes that store writes into an archive.
template <class Store> std::vector<BYTE> ArchiveBytes(Store store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs load over an archive reading bytes; false when the archive raised an exception.
template <class Load> bool LoadArchive(std::vector<BYTE> bytes, Load load) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        load(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

template <class T> void AppendLittleEndian(std::vector<BYTE>& bytes, T value) {
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

class EngineValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ExchValues() = ExchEngineValues(); }
    void TearDown() override { ExchValues() = ExchEngineValues(); }
};

// A report list of six columns on a parent window, for the rows the engine fills.
class EngineListTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        ExchValues() = ExchEngineValues();
        parent.Create();
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 300),
                                CWnd::FromHandle(parent.hwnd), 100));
        images.Create(16, 16, ILC_COLOR32, 2, 2);
    }
    void TearDown() override {
        list.DestroyWindow();
        ExchValues() = ExchEngineValues();
        CommonControlTest::TearDown();
    }
    std::vector<std::string> Row(int row) const { return platform::testing::RowTexts(list, row, 6); }

    platform::testing::NotifyParent parent;
    CListCtrl list;
    CImageList images;
};

} // namespace tradetest_testing
