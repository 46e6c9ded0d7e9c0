#pragma once
// One alarm definition: the instruments (or the block) it watches, its condition, how a hit is
// announced, and whether it is enabled and running.
#include "common/formula/selection_conditions.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
struct StockUserInfo;

// Flag bits of an alarm.
constexpr WORD kAlarmBlock = 0x0001;
constexpr WORD kAlarmSound = 0x0002;
constexpr WORD kAlarmNotice = 0x0004;
constexpr WORD kAlarmKeepMonitoring = 0x0008;
constexpr WORD kAlarmEnabled = 0x4000;
constexpr WORD kAlarmRunning = 0x8000;
constexpr WORD kAlarmDefaultFlags = 0xC04E;

// Condition types.
constexpr LONG kAlarmCombinedCondition = 0;
constexpr LONG kAlarmFormulaCondition = 1;

// The host's instrument for a stored key; null for one it does not know.
using AlarmStockResolver = std::function<StockUserInfo*(const CodeInfo&)>;

class CAdvancedAlarmData {
public:
    CAdvancedAlarmData();
    CAdvancedAlarmData(const CAdvancedAlarmData&) = delete;
    CAdvancedAlarmData& operator=(const CAdvancedAlarmData&) = delete;

    // Both take ownership and free the condition held before; null changes nothing.
    void SetFormulaCondition(SingleSelCondition* condition);
    void SetUnionCondition(UnionSelCondition* condition);
    SingleSelCondition* FormulaCondition() const { return m_single.get(); }
    UnionSelCondition* UnionCondition() const { return m_union.get(); }

    // The instrument pointers are the host's and are only copied; null changes nothing.
    void SetInstruments(const std::vector<StockUserInfo*>* list);
    void CopyInstruments(std::vector<StockUserInfo*>* list) const;

    // Storing writes the shared period with the record; loading sets it, so the last record read
    // decides it. Instruments the resolver does not know are dropped. A record cut short raises the
    // archive's exception.
    void Serialize(CArchive& ar, LONG& sharedPeriod, const AlarmStockResolver& resolve);

    CString name;
    std::vector<StockUserInfo*> instruments;
    // Only for a block alarm.
    CString blockName;
    WORD flags = kAlarmDefaultFlags;
    LONG hitCount = 0;
    CString soundFile;
    LONG conditionType = kAlarmFormulaCondition;

private:
    void StoreCondition(CArchive& ar);
    void LoadCondition(CArchive& ar);

    std::unique_ptr<UnionSelCondition> m_union;
    std::unique_ptr<SingleSelCondition> m_single;
};
