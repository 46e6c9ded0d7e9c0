#include "common/store/finance_tables.h"

#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using FinanceTable = CTypedPtrMap<CMapStringToPtr, CString, HisFinanceData*>;
using ExRightsTable = CTypedPtrMap<CMapStringToPtr, CString, ExRightsList*>;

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

// The key of a stored code: up to its first zero byte, at most six characters.
CString StoredCodeKey(const BYTE* code) {
    const char* text = reinterpret_cast<const char*>(code);
    return CString(text, static_cast<int>(strnlen(text, 6)));
}

CString CodeKey(const CodeInfo* code) {
    return StoredCodeKey(reinterpret_cast<const BYTE*>(code->code));
}

// The whole file; false when it cannot be opened or read. An outside file is also copied over the
// program's own, so the next start loads the installed data.
bool ReadTableFile(LPCSTR path, const CString& ownPath, std::vector<BYTE>& bytes) {
    const CString source = path && *path ? CString(path) : ownPath;
    CFile file;
    if (!file.Open(source, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length < 1 || length > 0x7FFFFFFF)
        return false;
    bytes.resize(static_cast<size_t>(length));
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return false;
    file.Close();
    if (path && *path) {
        CFile copy(ownPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary);
        copy.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    return true;
}

bool NamesOwnFile(LPCSTR path, const CString& ownPath) {
    return path && *path && ownPath.CompareNoCase(path) == 0;
}

template <typename T> T ReadStored(const BYTE* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

LONG DateOfTime(LONG time) {
    const CTime t(static_cast<time_t>(time));
    return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay();
}

LONG TimeOfDate(LONG date) {
    return static_cast<LONG>(CTime(date / 10000, date / 100 % 100, date % 100, 0, 0, 0).GetTime());
}

// The event of 20 stored bytes; false when a value is not a finite number.
bool ReadExRightsEvent(const BYTE* p, ChuQuanData& e) {
    e.kind = 1;
    e.date = DateOfTime(ReadStored<LONG>(p));
    e.bonus = ReadStored<float>(p + 4);
    e.rightsRatio = ReadStored<float>(p + 8);
    e.rightsPrice = ReadStored<float>(p + 12);
    e.dividend = ReadStored<float>(p + 16);
    const float sum = 1 + e.bonus + e.rightsRatio;
    e.ratio = sum == 0 ? 1 : sum;
    e.offset = e.rightsPrice * e.rightsRatio - e.dividend;
    return std::isfinite(e.bonus) && std::isfinite(e.rightsRatio) && std::isfinite(e.rightsPrice) &&
           std::isfinite(e.dividend) && std::isfinite(e.ratio) && std::isfinite(e.offset);
}

void SaveFinanceTable(const CString& path) {
    FinanceTable* table = FinanceTableSlot();
    if (!table || table->GetCount() == 0)
        return;
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary);
    const BYTE header[kFinanceFileHeader] = {};
    file.Write(header, sizeof(header));
    POSITION pos = table->GetStartPosition();
    while (pos) {
        CString key;
        HisFinanceData* entry = nullptr;
        table->GetNextAssoc(pos, key, entry);
        BYTE record[kFinanceFileRecord] = {};
        std::memcpy(record + 4, static_cast<LPCSTR>(key), std::min(key.GetLength(), 6));
        std::memcpy(record + 10, entry->figures, sizeof(entry->figures));
        file.Write(record, sizeof(record));
    }
}

void SaveExRightsTable(const CString& path) {
    ExRightsTable* table = ExRightsTableSlot();
    if (!table || table->GetCount() == 0)
        return;
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary);
    const BYTE header[kExRightsFileHeader] = {};
    file.Write(header, sizeof(header));
    POSITION pos = table->GetStartPosition();
    while (pos) {
        CString key;
        ExRightsList* list = nullptr;
        table->GetNextAssoc(pos, key, list);
        BYTE head[kExRightsBlockHead] = {};
        std::memcpy(head + 2, static_cast<LPCSTR>(key), std::min(key.GetLength(), 6));
        file.Write(head, sizeof(head));
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            const ChuQuanData* e = list->GetAt(i);
            const LONG time = TimeOfDate(e->date);
            const float values[] = {e->bonus, e->rightsRatio, e->rightsPrice, e->dividend};
            file.Write(&time, sizeof(time));
            file.Write(values, sizeof(values));
        }
        file.Write(&kExRightsEnd, sizeof(kExRightsEnd));
    }
}

} // namespace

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
        ReleaseFinanceData(0);
        std::vector<BYTE> bytes;
        if (!ReadTableFile(path, own, bytes))
            return static_cast<int>(table->GetCount());
        const size_t records =
            bytes.size() > kFinanceFileHeader ? (bytes.size() - kFinanceFileHeader) / kFinanceFileRecord : 0;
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
        return static_cast<int>(table->GetCount());
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int ReleaseFinanceData(int deleteTable) {
    FinanceTable*& table = FinanceTableSlot();
    if (!table)
        return 0;
    POSITION pos = table->GetStartPosition();
    while (pos) {
        CString key;
        HisFinanceData* entry = nullptr;
        table->GetNextAssoc(pos, key, entry);
        delete entry;
    }
    table->RemoveAll();
    if (deleteTable) {
        delete table;
        table = nullptr;
    }
    return 0;
}

HisFinanceData* FindFinanceData(const CodeInfo* code) {
    FinanceTable* table = FinanceTableSlot();
    HisFinanceData* entry = nullptr;
    if (!code || !table || !table->Lookup(CodeKey(code), entry))
        return nullptr;
    return entry;
}

bool AddFinanceEntry(const CodeInfo* code, HisFinanceData* entry) {
    FinanceTable* table = EnsureTable(FinanceTableSlot());
    const CString key = CodeKey(code);
    HisFinanceData* existing = nullptr;
    if (table->Lookup(key, existing))
        return false;
    table->SetAt(key, entry);
    return true;
}

bool AddExRightsList(const CodeInfo* code, ExRightsList* list) {
    ExRightsTable* table = EnsureTable(ExRightsTableSlot());
    const CString key = CodeKey(code);
    ExRightsList* existing = nullptr;
    if (table->Lookup(key, existing))
        return false;
    table->SetAt(key, list);
    return true;
}

int LoadExRightsFile(LPCSTR path) {
    const CString own = GetExRightsFilePath();
    try {
        if (NamesOwnFile(path, own)) {
            SaveExRightsTable(own);
            return 0;
        }
        ExRightsTable* table = EnsureTable(ExRightsTableSlot());
        ReleaseExRightsData(0);
        std::vector<BYTE> bytes;
        if (!ReadTableFile(path, own, bytes))
            return static_cast<int>(table->GetCount());
        const size_t size = bytes.size();
        LONG latest = 0;
        bool anyEvent = false;
        size_t p = kExRightsFileHeader;
        auto endsHere = [&](size_t at) {
            return at + 4 <= size && ReadStored<LONG>(bytes.data() + at) == kExRightsEnd;
        };
        while (p + kExRightsBlockHead <= size && !endsHere(p)) {
            const CString key = StoredCodeKey(bytes.data() + p + 2);
            p += kExRightsBlockHead;
            ExRightsList* list = nullptr;
            std::unique_ptr<ExRightsList> dropped;
            if (!table->Lookup(key, list)) {
                list = new ExRightsList;
                table->SetAt(key, list);
            } else {
                // A later block of a code already read is read and dropped.
                dropped = std::make_unique<ExRightsList>();
            }
            ExRightsList* target = dropped ? dropped.get() : list;
            while (p + kExRightsFileEvent <= size && !endsHere(p)) {
                ChuQuanData e{};
                const bool usable = ReadExRightsEvent(bytes.data() + p, e);
                p += kExRightsFileEvent;
                if (!usable)
                    continue;
                anyEvent = true;
                if (e.date > latest)
                    latest = e.date;
                if (!dropped)
                    target->Add(new ChuQuanData(e));
            }
            if (!endsHere(p))
                break;
            p += 4;
        }
        if (anyEvent) {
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
    ExRightsTable*& table = ExRightsTableSlot();
    if (!table)
        return 0;
    POSITION pos = table->GetStartPosition();
    while (pos) {
        CString key;
        ExRightsList* list = nullptr;
        table->GetNextAssoc(pos, key, list);
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            delete list->GetAt(i);
        delete list;
    }
    table->RemoveAll();
    if (deleteTable) {
        delete table;
        table = nullptr;
    }
    return 0;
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
