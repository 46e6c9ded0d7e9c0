/*
 * Keeps block report results in a map keyed by code text and moves them to and from a binary file.
 * Entries only point at row data, so the values themselves live in rows held elsewhere, normally
 * by the owner. Save writes the header, extra words and entries in the order LoadBytes reads them,
 * so a change to one side needs the same change in the other. Load brings the file into memory and
 * hands it to LoadBytes, which parses through a bounds-checked reader and fills the owner's rows
 * as it goes. Reset stamps the header, and IsFresh later judges that stamp against the clock.
 */
#include "lmr/analysis/block_report_store.h"

#include "common/stock/bourse_info.h"
#include "common/stock/stock_lookup.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// These lengths must not exceed the character arrays they are used with, because CopyField clears
// and fills that many bytes.
constexpr size_t kBlockCodeLength = 6;
constexpr size_t kBlockNameLength = 32;
constexpr size_t kBlockAbbreviationLength = 16;
// The fewest bytes an entry and a value item take in the file: a market word and three empty
// strings and a value count; a column id, a kind and two empty strings.
constexpr size_t kLeastEntryBytes = 2 + 3 + 4;
constexpr size_t kLeastItemBytes = 4 + 1 + 2;
constexpr int kOneHourInHhmmss = 100;

// The store file's bytes read front to back; every read fails rather than run past the end.
class BlockReportReader {
public:
    // Borrows the bytes, which must outlive the reader.
    BlockReportReader(const BYTE* data, size_t size) : m_data(data), m_left(size) {}
    size_t Left() const { return m_left; }

    // A failed read changes neither the output nor the position. The copy goes through memcpy
    // because numbers follow strings of varying length and so may start at an unaligned address.
    bool Bytes(void* out, size_t n) {
        if (n > m_left)
            return false;
        std::memcpy(out, m_data, n);
        m_data += n;
        m_left -= n;
        return true;
    }
    bool Int(int& value) { return Bytes(&value, sizeof value); }
    bool Word(WORD& value) { return Bytes(&value, sizeof value); }
    bool Byte(BYTE& value) { return Bytes(&value, sizeof value); }
    // A count of items of at least itemBytes each that the bytes left can hold.
    bool Count(int& count, size_t itemBytes) {
        // Dividing the bytes left avoids the overflow that multiplying the count could cause. With
        // 4 bytes left and 4-byte items, a count of 1 passes and 0x7FFFFFFF fails.
        return Int(count) && count >= 0 && static_cast<size_t>(count) <= m_left / itemBytes;
    }
    // The class library's string form: a length byte below 255, else 0xFF and a 16-bit length below
    // 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length; then the bytes.
    bool String(CString& out) {
        // A text of 5 bytes is stored as 5 and the text, one of 300 as 0xFF, the word 300 and the
        // text, and one of 70000 as 0xFF, 0xFFFF, the double word 70000 and the text.
        BYTE shortLength = 0;
        if (!Byte(shortLength))
            return false;
        size_t length = shortLength;
        if (shortLength == 0xFF) {
            WORD wordLength = 0;
            if (!Word(wordLength) || wordLength == 0xFFFE)
                return false;
            length = wordLength;
            if (wordLength == 0xFFFF) {
                DWORD longLength = 0;
                if (!Bytes(&longLength, sizeof longLength))
                    return false;
                length = longLength;
            }
        }
        // The length comes from the file, so it is compared with the bytes left before a string is
        // built from it.
        if (length > m_left)
            return false;
        out = CString(reinterpret_cast<const char*>(m_data), static_cast<int>(length));
        m_data += length;
        m_left -= length;
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_left;
};

// The text up to its first NUL, at most n characters.
CString FieldText(const char* field, size_t n) {
    // A code such as "BK0001" fills its 6-character field and leaves no room for a NUL, so the
    // search for the end has to stop at n.
    return CString(field, static_cast<int>(strnlen(field, n)));
}

// Longer text is cut to n and shorter text is padded with zeros. Text of n or more characters
// leaves the field without a terminator, so read it back with FieldText.
void CopyField(char* field, size_t n, const CString& text) {
    std::memset(field, 0, n);
    std::memcpy(field, static_cast<const char*>(text), std::min<size_t>(n, static_cast<size_t>(text.GetLength())));
}

int HhmmssOf(const SYSTEMTIME& time) {
    return time.wHour * 10000 + time.wMinute * 100 + time.wSecond;
}

int YyyymmddOf(const SYSTEMTIME& time) {
    return time.wYear * 10000 + time.wMonth * 100 + time.wDay;
}

// Null row data is written as a count of 0, the same as a row with no items, so reading back
// cannot tell the two apart.
void WriteValues(CArchive& ar, const ZovOneRowData* values) {
    if (values == nullptr) {
        ar << 0;
        return;
    }
    ar << static_cast<int>(values->Items().size());
    for (const auto& [columnId, item] : values->Items())
        ar << columnId << item->kind << item->text << item->unit;
}

} // namespace

BlockReportStore::BlockReportStore(CGridReportAnalysisBase* owner) : m_owner(owner) {
    Reset();
}

CString BlockReportStore::CodeText(const CodeInfo& code) {
    return FieldText(code.code, kBlockCodeLength);
}

// Date and time come from one clock reading, so they cannot straddle midnight. Entries and extra
// words are left alone.
void BlockReportStore::Reset() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    m_header = BlockReportHeader{};
    m_header.date = YyyymmddOf(now);
    m_header.time = HhmmssOf(now);
}

bool BlockReportStore::IsFresh() const {
    if (m_header.version != kBlockReportVersion || m_header.validity < 0 || m_entries.empty())
        return false;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The clock values are subtracted as plain numbers. From 105959 to 110000 is 4041, or 40 after
    // the division, which is fresh; from 100000 to 110000 is 10000, or 100, which is not. The date
    // test is needed because a stamp from late yesterday gives a negative difference that would
    // pass.
    return m_header.date == YyyymmddOf(now) && (HhmmssOf(now) - m_header.time) / 100 < kOneHourInHhmmss;
}

// For a code already present only the row pointer changes; the copied instrument stays as first
// added. The row must stay alive as long as the entry may be used.
int BlockReportStore::Add(const StockUserInfo* block, ZovOneRowData* values) {
    if (block == nullptr)
        return 0;
    BlockReportEntry* entry = Find(block);
    if (entry == nullptr) {
        auto made = std::make_unique<BlockReportEntry>();
        made->block.CopyFrom(block);
        entry = made.get();
        m_entries[CodeText(block->code)] = std::move(made);
    }
    entry->values = values;
    return 1;
}

// The market is not part of the key, so instruments with the same code text share one entry.
BlockReportEntry* BlockReportStore::Find(const StockUserInfo* block) const {
    if (block == nullptr)
        return nullptr;
    const auto found = m_entries.find(CodeText(block->code));
    return found != m_entries.end() ? found->second.get() : nullptr;
}

// The row data the entries point to is not freed, and the header and extra words stay.
void BlockReportStore::Clear() {
    m_entries.clear();
}

// The owner's row is found through the block's name, not its code, and is not stored back in the
// entry. A null result makes Save write a count of 0.
ZovOneRowData* BlockReportStore::ValuesToWrite(BlockReportEntry& entry) {
    if (entry.values != nullptr || m_owner == nullptr)
        return entry.values;
    StockUserInfo* block = FindBlockStock(entry.block.GetName(), SearchByName);
    return block != nullptr ? m_owner->GetOrAddRowData(block) : nullptr;
}

int BlockReportStore::Save(const CString& path) {
    if (path.IsEmpty())
        return 0;
    const CString temporary = path + ".tmp";
    CFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return 0;
    bool written = true;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        ar << m_header.version << m_header.date << m_header.time << m_header.reserved << m_header.validity;
        ar << static_cast<int>(m_extraWords.size());
        for (int word : m_extraWords)
            ar << word;
        ar << static_cast<int>(m_entries.size());
        for (auto& [code, entry] : m_entries) {
            ar << entry->block.code.market << code << FieldText(entry->block.blockName, kBlockNameLength)
               << FieldText(entry->block.abbreviation, kBlockAbbreviationLength);
            WriteValues(ar, ValuesToWrite(*entry));
        }
        // Closing the archive flushes its buffer into the file, so it must come before the file is
        // closed. Both calls sit inside the try because that last write can still throw.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        written = false;
    }
    // The move waits until the file is complete and closed. Without the replace flag it would fail
    // whenever an earlier result exists.
    if (!written || !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        return 0;
    }
    return 1;
}

// A failure here, before LoadBytes is called, leaves the store and the owner's rows as they were.
int BlockReportStore::Load(const CString& path) {
    if (path.IsEmpty())
        return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return 0;
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        // Read takes its size as a UINT, so a longer file is refused before the cast could cut the
        // length.
        if (length > std::numeric_limits<UINT>::max())
            return 0;
        bytes.resize(static_cast<size_t>(length));
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            return 0;
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    return LoadBytes(bytes.data(), bytes.size());
}

int BlockReportStore::LoadBytes(const BYTE* data, size_t size) {
    // The old entries go before the first byte is checked, so a malformed file does not leave them
    // behind.
    Clear();
    if (m_owner != nullptr)
        m_owner->ClearCalcData(TRUE, -1);
    // Null data counts as zero bytes, which makes the first header read fail.
    BlockReportReader reader(data, data != nullptr ? size : 0);
    // Read into a local so that a header cut short leaves the stored one untouched.
    BlockReportHeader header;
    if (!reader.Int(header.version) || !reader.Int(header.date) || !reader.Int(header.time) ||
        !reader.Int(header.reserved) || !reader.Int(header.validity))
        return 0;
    m_header = header;
    int extraCount = 0;
    if (!reader.Count(extraCount, sizeof(int)))
        return 0;
    m_extraWords.assign(static_cast<size_t>(extraCount), 0);
    // The results need no check, since Count has already made sure that all these words are
    // present.
    for (int& word : m_extraWords)
        reader.Int(word);
    int entryCount = 0;
    if (!reader.Count(entryCount, kLeastEntryBytes))
        return 0;
    for (int e = 0; e < entryCount; ++e) {
        WORD market = 0;
        CString code;
        CString name;
        CString abbreviation;
        if (!reader.Word(market) || !reader.String(code) || !reader.String(name) || !reader.String(abbreviation))
            return 0;
        auto entry = std::make_unique<BlockReportEntry>();
        entry->block.code.market = market;
        CopyField(entry->block.code.code, kBlockCodeLength, code);
        CopyField(entry->block.blockName, kBlockNameLength, name);
        CopyField(entry->block.abbreviation, kBlockAbbreviationLength, abbreviation);
        // A block no longer known keeps its entry; its values are read and dropped.
        StockUserInfo* known = m_owner != nullptr ? FindBlockStock(entry->block.GetName(), SearchByName) : nullptr;
        // A block is only looked up when there is an owner, so a non-null known also means that
        // m_owner can be used.
        ZovOneRowData* target = known != nullptr ? m_owner->GetOrAddRowData(known) : nullptr;
        entry->values = target;
        // The key is taken from the entry before the assignment empties the pointer. Storing it
        // before its values are read keeps the entry even if a value is malformed, and a repeated
        // code replaces the earlier entry.
        BlockReportEntry& stored = *(m_entries[CodeText(entry->block.code)] = std::move(entry));
        ZovOneRowData dropped;
        ZovOneRowData& values = stored.values != nullptr ? *stored.values : dropped;
        values.FreeItems();
        int itemCount = 0;
        // Passing this check does not prove that the items fit, as their strings may be longer
        // than the minimum, so the reads below are still checked one by one.
        if (!reader.Count(itemCount, kLeastItemBytes))
            return 0;
        for (int i = 0; i < itemCount; ++i) {
            int columnId = 0;
            BYTE kind = 0;
            CString text;
            CString unit;
            if (!reader.Int(columnId) || !reader.Byte(kind) || !reader.String(text) || !reader.String(unit))
                return 0;
            values.SetItem(columnId, text, unit, kind);
        }
    }
    return 1;
}
