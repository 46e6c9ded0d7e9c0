#pragma once
// The quick alerts set on charts, as the alert list dialog sees them: a list of conditions under a
// lock, from which one or all can be removed. The formula calculation keeps them; this program has
// none, so the process-wide manager is absent.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

struct StockUserInfo;

struct QuickAlertCondition {
    CString name;
    // The formula behind the condition: its kind, period type, period count and period unit.
    int kind = 0;
    int periodType = 0;
    int periodCount = 0;
    int periodUnit = 0;
    std::vector<StockUserInfo*> instruments;
};

class QuickAlertManager {
public:
    virtual int GetCount() const = 0;
    virtual QuickAlertCondition* GetAt(int index) const = 0;
    // Whether the lock was taken.
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Remove(QuickAlertCondition* condition) = 0;
    virtual void RemoveAll() = 0;

protected:
    ~QuickAlertManager() = default;
};

// The quick-alert service offers no alerts in this program: there is no manager.
QuickAlertManager* GetQuickAlertManager();
