#include "common/store/finance_tables.h"

#include "common/config/bounded_file_read.h"
#include "common/config/hq_time_man.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename Value> using CodeTable = CTypedPtrMap<CMapStringToPtr, CString, Value*>;
using FinanceTable = CodeTable<HisFinanceData>;
using ExRightsTable = CodeTable<ExRightsList>;

constexpr int kSettingFolderKind = 4;
constexpr LONG kExRightsEnd = -1;

FinanceTable*& FinanceTableSlot() {
    static FinanceTable* table = nullptr;
    return table;
}

ExRightsTable*& ExRightsTableSlot() {
    static ExRightsTable* table = nullptr;
    return table;
}

// Both tables are sized for every listed stock of the real markets.
template <typename Table> Table* EnsureTable(Table*& slot) {
    if (!slot) {
        slot = new Table;
        const int stocks = CollectAllStocks(nullptr, 0);
        if (stocks > 0)
            slot->InitHashTable(static_cast<UINT>(stocks), TRUE);
    }
    return slot;
}

template <typename Value, typename Visit> void ForEachEntry(const CodeTable<Value>& table, Visit visit) {
    POSITION pos = table.GetStartPosition();
    while (pos) {
        CString key;
        Value* value = nullptr;
        table.GetNextAssoc(pos, key, value);
        visit(key, value);
    }
}

// The key of a stored code: up to its first zero byte, at most six characters.
CString StoredCodeKey(const BYTE* code) {
    return FixedFieldText(reinterpret_cast<const char*>(code), 6);
}

CString CodeKey(const CodeInfo* code) {
    return StoredCodeKey(reinterpret_cast<const BYTE*>(code->code));
}

// The whole file; false when it cannot be opened or read.
bool ReadTableFile(LPCSTR path, const CString& ownPath, std::vector<BYTE>& bytes) {
    const CString source = path && *path ? CString(path) : ownPath;
    return ReadFileWhole(source, bytes, kLargestWholeRead) && !bytes.empty();
}

// An outside file that read well replaces the program's own (a new file renamed over it), so the
// next start loads the installed data; a damaged one never touches it.
void InstallOwnCopy(LPCSTR path, const CString& ownPath, const std::vector<BYTE>& bytes) {
    if (!path || !*path)
        return;
    platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(ownPath)),
                                [&](std::string& content) {
                                    content.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                                    return true;
                                });
}

bool NamesOwnFile(LPCSTR path, const CString& ownPath) {
    return path && *path && ownPath.CompareNoCase(path) == 0;
}

void FreeEntries(FinanceTable& table) {
    ForEachEntry(table, [](const CString&, HisFinanceData* entry) { delete entry; });
    table.RemoveAll();
}

void FreeEntries(ExRightsTable& table) {
    ForEachEntry(table, [](const CString&, ExRightsList* list) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            delete list->GetAt(i);
        delete list;
    });
    table.RemoveAll();
}

template <typename Value> int ReleaseTable(CodeTable<Value>*& table, int deleteTable) {
    if (!table)
        return 0;
    FreeEntries(*table);
    if (deleteTable) {
        delete table;
        table = nullptr;
    }
    return 0;
}

// The entry goes in under the code unless the code has one already.
template <typename Value> bool AddUnlessListed(CodeTable<Value>*& slot, const CodeInfo* code, Value* value) {
    CodeTable<Value>* table = EnsureTable(slot);
    const CString key = CodeKey(code);
    Value* existing = nullptr;
    if (table->Lookup(key, existing))
        return false;
    table->SetAt(key, value);
    return true;
}

// The event of 20 stored bytes; false when a value is not a finite number.
bool ReadExRightsEvent(const BoundedBytes& event, ChuQuanData& e) {
    e = ExRightsEventAt(event, CHQTimeMan::TimeToLong(event.Field<LONG>(0)));
    return std::isfinite(e.bonus) && std::isfinite(e.rightsRatio) && std::isfinite(e.rightsPrice) &&
           std::isfinite(e.dividend) && std::isfinite(e.ratio) && std::isfinite(e.offset);
}

// A table's file: a header of zeros, then what writeEntry puts down for every entry. An empty or
// missing table writes no file.
template <typename Value, typename WriteEntry>
void SaveTable(const CString& path, const CodeTable<Value>* table, size_t headerSize, WriteEntry writeEntry) {
    if (!table || table->GetCount() == 0)
        return;
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary);
    const std::vector<BYTE> header(headerSize);
    file.Write(header.data(), static_cast<UINT>(header.size()));
    ForEachEntry(*table, [&](const CString& key, Value* value) { writeEntry(file, key, *value); });
}

void SaveFinanceTable(const CString& path) {
    SaveTable(path, FinanceTableSlot(), kFinanceFileHeader,
              [](CFile& file, const CString& key, const HisFinanceData& entry) {
                  BYTE record[kFinanceFileRecord] = {};
                  std::memcpy(record + 4, static_cast<LPCSTR>(key), std::min(key.GetLength(), 6));
                  std::memcpy(record + 10, entry.figures, sizeof(entry.figures));
                  file.Write(record, sizeof(record));
              });
}

void SaveExRightsTable(const CString& path) {
    SaveTable(path, ExRightsTableSlot(), kExRightsFileHeader,
              [](CFile& file, const CString& key, const ExRightsList& list) {
                  BYTE head[kExRightsBlockHead] = {};
                  std::memcpy(head + 2, static_cast<LPCSTR>(key), std::min(key.GetLength(), 6));
                  file.Write(head, sizeof(head));
                  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
                      const ChuQuanData* e = list.GetAt(i);
                      const LONG time = static_cast<LONG>(CHQTimeMan::MidnightOfDate(e->date));
                      const float values[] = {e->bonus, e->rightsRatio, e->rightsPrice, e->dividend};
                      file.Write(&time, sizeof(time));
                      file.Write(values, sizeof(values));
                  }
                  file.Write(&kExRightsEnd, sizeof(kExRightsEnd));
              });
}

// The blocks of an ex-rights file into table: the first block of a code wins, later ones are read
// and dropped; latest gets the newest event date. False when the file ends inside a block or a
// block's head, or holds no block at all.
bool ParseExRightsFile(const std::vector<BYTE>& bytes, ExRightsTable& table, LONG& latest) {
    const size_t size = bytes.size();
    const BoundedBytes file(bytes.data(), size);
    auto endsHere = [&](size_t at) { return at + 4 <= size && file.Field<LONG>(at) == kExRightsEnd; };
    size_t p = kExRightsFileHeader;
    bool anyBlock = false;
    while (p + kExRightsBlockHead <= size && !endsHere(p)) {
        const CString key = StoredCodeKey(bytes.data() + p + 2);
        p += kExRightsBlockHead;
        ExRightsList* list = nullptr;
        std::unique_ptr<ExRightsList> dropped;
        if (!table.Lookup(key, list)) {
            list = new ExRightsList;
            table.SetAt(key, list);
        } else {
            dropped = std::make_unique<ExRightsList>();
        }
        while (p + kExRightsFileEvent <= size && !endsHere(p)) {
            ChuQuanData e{};
            const bool usable = ReadExRightsEvent(file.Part(p, kExRightsFileEvent), e);
            p += kExRightsFileEvent;
            if (!usable)
                continue;
            if (e.date > latest)
                latest = e.date;
            if (!dropped)
                list->Add(new ChuQuanData(e));
        }
        if (!endsHere(p))
            return false;
        p += 4;
        anyBlock = true;
    }
    return anyBlock && (p == size || endsHere(p));
}

} // namespace

ChuQuanData ExRightsEventAt(const BoundedBytes& event, LONG date) {
    ChuQuanData e{};
    e.kind = 1;
    e.date = date;
    e.bonus = event.Field<float>(4);
    e.rightsRatio = event.Field<float>(8);
    e.rightsPrice = event.Field<float>(12);
    e.dividend = event.Field<float>(16);
    ComputeExRightsTerms(e);
    return e;
}

CString GetFinanceFilePath() {
    return GetUserPath(kSettingFolderKind, 0) + "curfinance.fin";
}

CString GetExRightsFilePath() {
    return GetUserPath(kSettingFolderKind, 0) + "default.PWR";
}

int LoadFinanceData(LPCSTR path) {
    const CString own = GetFinanceFilePath();
    try {
        if (NamesOwnFile(path, own)) {
            SaveFinanceTable(own);
            return 0;
        }
        FinanceTable* table = EnsureTable(FinanceTableSlot());
        std::vector<BYTE> bytes;
        const size_t records = ReadTableFile(path, own, bytes) && bytes.size() > kFinanceFileHeader
                                   ? (bytes.size() - kFinanceFileHeader) / kFinanceFileRecord
                                   : 0;
        // An outside file without one whole record keeps the table the program has.
        if (records == 0 && path && *path)
            return 0;
        ReleaseFinanceData(0);
        for (size_t i = 0; i < records; ++i) {
            const BYTE* record = bytes.data() + kFinanceFileHeader + i * kFinanceFileRecord;
            const CString key = StoredCodeKey(record + 4);
            HisFinanceData* existing = nullptr;
            if (table->Lookup(key, existing))
                continue;
            auto* entry = new HisFinanceData;
            entry->valid = 1;
            std::memcpy(entry->figures, record + 10, sizeof(entry->figures));
            table->SetAt(key, entry);
        }
        InstallOwnCopy(path, own, bytes);
        return static_cast<int>(table->GetCount());
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int ReleaseFinanceData(int deleteTable) {
    return ReleaseTable(FinanceTableSlot(), deleteTable);
}

HisFinanceData* FindFinanceData(const CodeInfo* code) {
    FinanceTable* table = FinanceTableSlot();
    HisFinanceData* entry = nullptr;
    if (!code || !table || !table->Lookup(CodeKey(code), entry))
        return nullptr;
    return entry;
}

bool AddFinanceEntry(const CodeInfo* code, HisFinanceData* entry) {
    return AddUnlessListed(FinanceTableSlot(), code, entry);
}

bool AddExRightsList(const CodeInfo* code, ExRightsList* list) {
    return AddUnlessListed(ExRightsTableSlot(), code, list);
}

int LoadExRightsFile(LPCSTR path, bool* replaced) {
    const CString own = GetExRightsFilePath();
    if (replaced)
        *replaced = false;
    try {
        if (NamesOwnFile(path, own)) {
            SaveExRightsTable(own);
            return 0;
        }
        ExRightsTable* table = EnsureTable(ExRightsTableSlot());
        std::vector<BYTE> bytes;
        ExRightsTable read;
        LONG latest = 0;
        // An outside file that cannot be read or ends inside a block keeps the events the program
        // has; the program's own file gives what it holds whole.
        const bool whole = ReadTableFile(path, own, bytes) && ParseExRightsFile(bytes, read, latest);
        if (!whole && path && *path) {
            FreeEntries(read);
            return 0;
        }
        if (replaced)
            *replaced = true;
        ReleaseExRightsData(0);
        ForEachEntry(read, [&](const CString& key, ExRightsList* list) { table->SetAt(key, list); });
        read.RemoveAll();
        if (whole)
            InstallOwnCopy(path, own, bytes);
        if (latest != 0) {
            if (IMarvaneApp* app = GetMarvaneApp()) {
                CString text;
                text.Format("%04d%02d%02d", latest / 10000, latest / 100 % 100, latest % 100);
                app->WriteProfileString("LastUpdated", "exright.dat", text);
            }
        }
        return static_cast<int>(table->GetCount());
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int ReleaseExRightsData(int deleteTable) {
    return ReleaseTable(ExRightsTableSlot(), deleteTable);
}

ExRightsList* GetExRightsData(const CodeInfo* code) {
    ExRightsTable* table = ExRightsTableSlot();
    if (!code || !table)
        return nullptr;
    const CString key = CodeKey(code);
    ExRightsList* list = nullptr;
    if (!table->Lookup(key, list)) {
        list = new ExRightsList;
        table->SetAt(key, list);
    }
    return list;
}

int CopyExRightsData(const CodeInfo* code, ExRightsList* out) {
    if (out)
        out->RemoveAll();
    ExRightsList* list = GetExRightsData(code);
    if (!list || !out)
        return 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        out->Add(list->GetAt(i));
    return static_cast<int>(out->GetSize());
}
