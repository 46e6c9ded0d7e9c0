/*
 * Holds finance records as one block of raw bytes and reads or changes their fields in place by
 * offset. Loading checks the length, sorts by date and then records a key that tells callers what
 * the holder contains. Block averages are built in the same class by appending and adding records,
 * sorting, and dividing the sums. FindDate and DateRange need records in date order, so a holder
 * filled by hand must be sorted before they are used.
 */
#include "common/formula/prof_finance_file.h"

#include "common/formula/formula_value.h"
#include "common/store/field_values.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int kDateOffset = 6;
// Not owned: whoever sets the store must keep it alive until it is replaced or set to null.
ProfFinanceStore* g_profFinanceStore = nullptr;

// A record's fields, which all lie within its fixed size.
BoundedBytes RecordFields(const BYTE* record) {
    return BoundedBytes(record, ProfFinanceRecordSize);
}

// Value 5 starts at byte 14 + 5 * 4 = 34, and the last one, 117, ends at 486, exactly the record's
// size.
size_t ValueOffset(int k) {
    return ProfFinanceValuesOffset + static_cast<size_t>(k) * 4;
}

} // namespace

void SetProfFinanceStore(ProfFinanceStore* store) {
    g_profFinanceStore = store;
}

ProfFinanceStore* GetProfFinanceStore() {
    return g_profFinanceStore;
}

bool IsPlainFinanceName(const CString& name, bool isCode) {
    const int length = name.GetLength();
    if (length == 0 || (isCode && length > 6) || name.Find("..") >= 0)
        return false;
    for (int i = 0; i < length; ++i) {
        // The unsigned cast keeps bytes above 0x7F valid for isalnum and stops them from counting
        // as control characters, so block names may hold Chinese text.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (isCode ? !std::isalnum(c) : (c < 0x20 || std::strchr("\\/:*?\"<>|", c)))
            return false;
    }
    return true;
}

bool ProfFinanceFile::Load(std::vector<BYTE> bytes) {
    // Clearing first means that refused bytes leave neither old records nor an old key behind.
    Clear();
    if (bytes.empty() || bytes.size() % ProfFinanceRecordSize != 0)
        return false;
    m_bytes = std::move(bytes);
    SortByDate();
    return true;
}

bool ProfFinanceFile::LoadCode(LPCSTR code) {
    std::vector<BYTE> bytes;
    ProfFinanceStore* store = GetProfFinanceStore();
    if (!store || !code || !store->ReadFinanceFile(code, bytes) || !Load(std::move(bytes)))
        return false;
    // The key has to be set after Load, which clears it. An instrument's key uses 0, 0 as its
    // range because the whole file is held.
    SetKey(code, 0, 0);
    return true;
}

void ProfFinanceFile::Clear() {
    m_bytes.clear();
    m_hasKey = false;
    m_keyName.Empty();
}

int ProfFinanceFile::DateAt(int i) const {
    return i >= 0 && i < Count() ? RecordFields(Record(i)).Field<int32_t>(kDateOffset) : 0;
}

double ProfFinanceFile::ItemValue(int i, int itemId) const {
    if (i < 0 || i >= Count())
        return LowestValue;
    if (itemId == ProfFinanceDateItem)
        return DateAt(i);
    const int k = itemId - ProfFinanceFirstItem;
    if (k < 0 || k >= ProfFinanceValueCount)
        return LowestValue;
    return RecordFields(Record(i)).Field<float>(ValueOffset(k));
}

// Binary search; an empty holder starts with high at -1 and gives -1 at once. If several records
// share the date, any one of them may be returned.
int ProfFinanceFile::FindDate(int date) const {
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int at = DateAt(middle);
        if (at == date)
            return middle;
        if (at < date)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

int ProfFinanceFile::FindDateUnsorted(int date) const {
    for (int i = 0; i < Count(); ++i)
        if (DateAt(i) == date)
            return i;
    return -1;
}

// Both dates are inclusive, and end is one past the last match. With records of 20241231, 20250630
// and 20251231, the range 20250101 to 20251231 gives first 1 and end 3. No match leaves end equal
// to first.
void ProfFinanceFile::DateRange(int firstDate, int lastDate, int& first, int& end) const {
    first = 0;
    while (first < Count() && DateAt(first) < firstDate)
        ++first;
    end = first;
    while (end < Count() && DateAt(end) <= lastDate)
        ++end;
}

// Only the 118 floats change, so the target keeps its date. Both indexes must be valid, as they
// are not checked here.
void ProfFinanceFile::AddRecord(const ProfFinanceFile& from, int i, int target) {
    BYTE* to = Record(target);
    for (int k = 0; k < ProfFinanceValueCount; ++k) {
        const size_t at = ValueOffset(k);
        WriteField(to, at, RecordFields(to).Field<float>(at) + RecordFields(from.Record(i)).Field<float>(at));
    }
}

// The source must be another holder, because a vector cannot insert a range of its own elements.
void ProfFinanceFile::AppendRecord(const ProfFinanceFile& from, int i) {
    const BYTE* record = from.Record(i);
    m_bytes.insert(m_bytes.end(), record, record + ProfFinanceRecordSize);
}

void ProfFinanceFile::DivideRecord(int i, int divisor) {
    BYTE* record = Record(i);
    // A divisor of zero or less leaves the record as it is.
    for (int k = 0; divisor > 0 && k < ProfFinanceValueCount; ++k) {
        const size_t at = ValueOffset(k);
        WriteField(record, at, RecordFields(record).Field<float>(at) / static_cast<float>(divisor));
    }
}

void ProfFinanceFile::SortByDate() {
    const int n = Count();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    // Sorting indexes moves each 486-byte record only once, and the stable sort keeps records of
    // equal date in their earlier order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return DateAt(a) < DateAt(b); });
    std::vector<BYTE> sorted;
    sorted.reserve(m_bytes.size());
    for (int i : order)
        sorted.insert(sorted.end(), Record(i), Record(i) + ProfFinanceRecordSize);
    m_bytes.swap(sorted);
}

void ProfFinanceFile::SetKey(const CString& name, int firstDate, int lastDate) {
    m_keyName = name;
    m_keyFirst = firstDate;
    m_keyLast = lastDate;
    m_hasKey = true;
}

// The flag separates a cleared holder from one whose key happens to match. Names are compared
// without regard to case.
bool ProfFinanceFile::HasKey(const CString& name, int firstDate, int lastDate) const {
    return m_hasKey && m_keyName.CompareNoCase(name) == 0 && m_keyFirst == firstDate && m_keyLast == lastDate;
}

int ProfFinanceFile::ItemId(LPCSTR name) {
    return ParseFinanceFieldId(name, nullptr);
}
