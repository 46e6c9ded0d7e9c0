#pragma once
// The values an analysis report keeps for one instrument: one item per column id, each a text with
// its unit ("亿", "万", "千" or none) that the report shows as it stands and sorts by its number.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>
#include <memory>

// The value a calculation gives when it has none.
constexpr double kMissingCalcValue = 2147483647.0;

struct ZovDataItem {
    static constexpr BYTE kNumericText = 0;
    static constexpr BYTE kPlainText = 1;

    BYTE kind = kNumericText;
    // Numeric texts of prices, percentages and whole numbers start with a sign character ('+', '-'
    // or blank) the report colours by.
    CString text;
    CString unit;

    // A null text leaves that text empty.
    void Set(const char* newText, const char* newUnit, BYTE newKind);
    // Large numbers are shortened to hundred millions, ten thousands or thousands with their unit.
    void SetValue(double value);
    CString GetDisplayText() const { return text + unit; }
    bool IsNumeric() const { return kind == kNumericText; }
    // The leading number of the text scaled by its unit; 0 for plain texts and unknown units.
    double GetNumber() const;
};

class ZovOneRowData {
public:
    ZovDataItem* SetItem(int columnId, const char* text, const char* unit, BYTE kind);
    ZovDataItem* SetValue(int columnId, double value);
    ZovDataItem* GetItem(int columnId) const;
    void FreeItems() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }
    const std::map<int, std::unique_ptr<ZovDataItem>>& Items() const { return m_items; }

private:
    ZovDataItem* Ensure(int columnId);

    std::map<int, std::unique_ptr<ZovDataItem>> m_items;
};
