/*
 * Keeps the grid of indexes behind the status bar's tickers, loads and saves it, and looks
 * instruments up in it. Loading and saving both run from ReadWriteFile through
 * SerializeIndexTableFile and IndexTableFileImage into Serialize, so one routine fixes the file's
 * layout for both directions: a 16-byte header, a 4-byte interval, then the slots. Lookups and
 * CollectStatusBarStocks hand out pointers into the table, which are good only while that table
 * exists.
 */
#include "lmr/ui/status_index_table.h"

#include "common/config/user_path.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"
#include "platform/base/archive.h"
#include "platform/base/runtime_class.h"
#include "platform/window/win_app.h"

#include <cstring>

StatusIndexTable* g_statusIndexTable = nullptr;

namespace {

constexpr const char* kIndexBarSection = "指数状态条";
constexpr const char* kShowThirdKey = "是否显示第三个指数";
constexpr const char* kShowFourthKey = "是否显示第四个指数";
constexpr int32_t kIndexFileVersion = 1;

// Looks at the code alone, whereas StatusIndexSlot::IsEmpty looks at the market alone.
bool SlotHasCode(const StatusIndexSlot& slot) {
    return slot.stock.code.code[0] != '\0';
}

// The file's whole image: its header, then the table. Loading fills a copy, so a file that breaks
// off midway leaves the caller's table untouched.
class IndexTableFileImage : public CObject {
public:
    explicit IndexTableFileImage(StatusIndexTable& table) : m_table(table) {}
    void Serialize(CArchive& ar) override {
        int32_t header[4] = {0, kIndexFileVersion, 0, 0};
        if (ar.IsStoring()) {
            ar.Write(header, sizeof(header));
        } else if (ar.Read(header, sizeof(header)) != sizeof(header)) {
            // A short read only shows in the returned count, so it is turned into an exception
            // here to stop the load.
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        m_table.Serialize(ar);
    }

private:
    StatusIndexTable& m_table;
};

} // namespace

StatusIndexTable::StatusIndexTable() {
    ReadWriteFile(1);
}

int StatusIndexTable::ReadWriteFile(int load) {
    return SerializeIndexTableFile(this, GetUserPath(17, 0), load);
}

void StatusIndexTable::Serialize(CArchive& ar) {
    CWinApp* app = AfxGetApp();
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(interval);
        if (app != nullptr) {
            app->WriteProfileInt(kIndexBarSection, kShowThirdKey, showThird);
            app->WriteProfileInt(kIndexBarSection, kShowFourthKey, showFourth);
        }
    } else {
        int32_t stored = 0;
        ar >> stored;
        interval = stored;
        // The switches live in the profile and not in the archive, so the file's layout is the
        // same with or without an application object.
        if (app != nullptr) {
            showThird = app->GetProfileInt(kIndexBarSection, kShowThirdKey, 0) != 0;
            showFourth = app->GetProfileInt(kIndexBarSection, kShowFourthKey, 0) != 0;
        }
    }
    // Column is the outer loop although the array is indexed row first; swapping the loops would
    // misplace the slots of files already saved. Quotes are not stored.
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            slots[row][column].stock.Serialize(ar);
}

StatusIndexTable* StatusIndexTable::GetIfValid() {
    return currentColumn >= 0 && currentColumn < kColumns ? this : nullptr;
}

int StatusIndexTable::LastUsedColumn() const {
    for (int column = kColumns - 1; column >= 0; --column)
        for (int row = 0; row < kRows; ++row)
            if (SlotHasCode(slots[row][column]))
                return column;
    return -1;
}

// A hit returns the row times five, so row 2 gives 10; a miss leaves *slot as it was. A code held
// both at row 3 of column 0 and at row 0 of column 1 is found at the former.
int StatusIndexTable::FindSlot(const CodeInfo* code, StatusIndexSlot** slot) {
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            if (IsSameCode(&slots[row][column].stock.code, code)) {
                *slot = &slots[row][column];
                return row * 5;
            }
    return -1;
}

int StatusIndexTable::FindSlotInColumn(const CodeInfo* code, StatusIndexSlot** slot) {
    if (GetIfValid() == nullptr)
        return -1;
    for (int row = 0; row < kRows; ++row)
        if (IsSameCode(&slots[row][currentColumn].stock.code, code)) {
            *slot = &slots[row][currentColumn];
            return row * 5;
        }
    return -1;
}

int SerializeIndexTableFile(StatusIndexTable* table, const CString& path, int load) {
    if (table == nullptr)
        return 0;
    if (load) {
        // The user's file stays whatever its state: a table that cannot be read keeps the defaults.
        StatusIndexTable loaded(*table);
        // The copy above has to be made from *table: a default-constructed one would load the file
        // in its constructor and come back here without end.
        IndexTableFileImage image(loaded);
        const int read = GetPublicData()->SerializeObjectFile(1, &image, path);
        if (read)
            *table = loaded;
        return read;
    }
    IndexTableFileImage image(*table);
    return GetPublicData()->SerializeObjectFile(0, &image, path);
}

int CollectStatusBarStocks(std::vector<StockUserInfo*>* stocks) {
    if (g_statusIndexTable == nullptr || stocks == nullptr)
        return stocks == nullptr ? 0 : static_cast<int>(stocks->size());
    for (int column = 0; column < StatusIndexTable::kColumns; ++column)
        for (int row = 0; row < StatusIndexTable::kRows; ++row) {
            StatusIndexSlot& slot = g_statusIndexTable->slots[row][column];
            // A slot is skipped only if its market and its first two code bytes are all zero.
            if (slot.stock.code.market != 0 || slot.stock.code.code[0] != '\0' ||
                slot.stock.code.code[1] != '\0')
                stocks->push_back(&slot.stock);
        }
    return static_cast<int>(stocks->size());
}
