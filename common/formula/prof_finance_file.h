#pragma once
// One instrument's professional finance records (or a block's average records), 486 bytes each,
// sorted by report date, and the store they are read from. The local data store provides the store;
// the formula engine only reads through it.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

constexpr int ProfFinanceRecordSize = 486;
// Values are floats from this offset, value i for the item id ProfFinanceFirstItem + i.
constexpr int ProfFinanceValuesOffset = 14;
constexpr int ProfFinanceValueCount = 118;
constexpr int ProfFinanceFirstItem = 50000;
// The item id that names the report date.
constexpr int ProfFinanceDateItem = ProfFinanceFirstItem + ProfFinanceValueCount;

// Where the finance files and the block lists come from.
class ProfFinanceStore {
public:
    virtual ~ProfFinanceStore() = default;
    // The bytes of the instrument's finance file; false when it has none or it cannot be read.
    virtual bool ReadFinanceFile(LPCSTR code, std::vector<BYTE>& bytes) = 0;
    // The instrument codes of a block; false when the block cannot be read.
    virtual bool ReadBlockStockList(LPCSTR blockName, std::vector<CString>& codes) = 0;
};

// The store of the process; none until the program sets one.
void SetProfFinanceStore(ProfFinanceStore* store);
ProfFinanceStore* GetProfFinanceStore();

// A code or block name that may become a file name: letters, digits and the text's own characters,
// no separators, no "..", not empty; a code has at most 6 letters or digits.
bool IsPlainFinanceName(const CString& name, bool isCode);

class ProfFinanceFile {
public:
    // Takes the bytes of a finance file: refused (nothing held) unless the length is a positive
    // multiple of the record size. The records are sorted by date.
    bool Load(std::vector<BYTE> bytes);
    // Loads the instrument's file from the store; false when there is none.
    bool LoadCode(LPCSTR code);
    void Clear();

    int Count() const { return static_cast<int>(m_bytes.size() / ProfFinanceRecordSize); }
    int DateAt(int i) const;
    // The value of an item in record i; the no-figure value outside the items or the records.
    double ItemValue(int i, int itemId) const;
    // The index of the record of exactly that date, or -1.
    int FindDate(int date) const;
    // The same by a walk over the records, for a holder still being filled.
    int FindDateUnsorted(int date) const;
    // Records from first to end - 1 are dated from firstDate to lastDate.
    void DateRange(int firstDate, int lastDate, int& first, int& end) const;

    // The sum of record i's floats into record target of this holder.
    void AddRecord(const ProfFinanceFile& from, int i, int target);
    void AppendRecord(const ProfFinanceFile& from, int i);
    void DivideRecord(int i, int divisor);
    void SortByDate();

    // What the holder holds: an instrument's code, or a block name with its range.
    void SetKey(const CString& name, int firstDate, int lastDate);
    bool HasKey(const CString& name, int firstDate, int lastDate) const;

    // The item id of a name, by the local data store's field names: a number n (blanks before it
    // allowed) names 50000 + n within 50000 to 50999; -1 for anything else.
    static int ItemId(LPCSTR name);

private:
    BYTE* Record(int i) { return m_bytes.data() + static_cast<size_t>(i) * ProfFinanceRecordSize; }
    const BYTE* Record(int i) const {
        return m_bytes.data() + static_cast<size_t>(i) * ProfFinanceRecordSize;
    }

    std::vector<BYTE> m_bytes;
    CString m_keyName;
    int m_keyFirst = 0;
    int m_keyLast = 0;
    bool m_hasKey = false;
};
