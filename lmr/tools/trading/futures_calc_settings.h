#pragma once
// The futures calculator's settings: the contract varieties with their rates, the trading direction
// and the two target percentages, kept in "FuturesCalc.ini" of the setting folder. The object loads
// the file when it is made and saves it when it goes, and owns its varieties.
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

// One contract variety; its name is its key in the file.
struct CFSItem {
    CString name;
    float marginRate = 0; // percent of the contract value
    float fee = 0;        // per mille of the value, or yuan per hand and side
    float t0Fee = 0;
    float unitsPerHand = 0;
    signed char feePerHand = 0;
    signed char t0FeePerHand = 0;
};

class FuturesCalcSettings {
public:
    // Reads the file named; without a name the setting folder's "FuturesCalc.ini".
    explicit FuturesCalcSettings(const CString& file = CString());
    ~FuturesCalcSettings();
    FuturesCalcSettings(const FuturesCalcSettings&) = delete;
    FuturesCalcSettings& operator=(const FuturesCalcSettings&) = delete;

    // The number of varieties read; a value of fewer than six pieces makes none.
    int Load();
    // Rewrites the varieties' section whole, so that a deleted variety stays deleted.
    void Save();

    CFSItem* GetItem(int index) const;
    CFSItem* FindItem(const CString& name) const;
    bool HasName(const CString& name) const;
    // Takes the variety over; its index, -1 for none.
    int AddItem(std::unique_ptr<CFSItem> item);
    // An index outside the list is ignored.
    void RemoveItem(int index);
    int GetCount() const { return static_cast<int>(items.size()); }

    CString path;
    std::vector<std::unique_ptr<CFSItem>> items;
    float minProfit = 0;
    float maxLoss = 0;
    int type = 0; // 0 long, 1 short
    int market = 0;
    int t0 = 0;
};

// A number shown with the decimals given, trailing zeros and then a trailing point dropped
// ("3.500" shows "3.5", "10.00" shows "10").
CString TrimmedNumber(double value, int decimals);
