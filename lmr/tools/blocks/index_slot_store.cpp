/*
 * Keeps the picked instruments in one store for the whole process and writes all of it again on
 * each accepted change. SetIndexSlot checks its arguments, changes the map entry of the store's
 * current class, makes the folder and hands the store to the public data for saving through
 * Serialize. The resting state empties the same store.
 */
#include "lmr/tools/blocks/index_slot_store.h"

#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"

#include <array>
#include <map>
#include <string>

namespace {

constexpr WORD kStockClass = 0x1000;
constexpr int kSlots = 4;
constexpr int kPickedSlots = 3;

using IndexSlots = std::array<StockUserInfo, kSlots>;

class IndexSlotStore : public CObject {
public:
    // The class whose slots change; it stays the stock class.
    WORD currentClass = kStockClass;
    // Ordered by class word, so the entries go to the file in ascending order.
    std::map<WORD, IndexSlots> entries;

    void Serialize(CArchive& ar) override {
        ArchiveFileHeader header;
        header.Init();
        header.Serialize(ar);
        ar << currentClass << static_cast<DWORD>(entries.size());
        for (auto& [marketClass, slots] : entries) {
            ar << marketClass;
            for (StockUserInfo& slot : slots)
                slot.Serialize(ar);
        }
    }
};

IndexSlotStore& Store() {
    static IndexSlotStore store;
    return store;
}

const platform::RestingState kIndexSlotState(
    "index slots",
    [] {
        const size_t count = Store().entries.size();
        return count == 0 ? std::string() : std::to_string(count) + " classes held";
    },
    [] { Store().entries.clear(); });

} // namespace

void ArchiveFileHeader::Init() {
    tag = 0;
    version = 1;
    reserved[0] = reserved[1] = 0;
}

void ArchiveFileHeader::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << tag << version << reserved[0] << reserved[1];
    else
        ar >> tag >> version >> reserved[0] >> reserved[1];
}

CString IndexSlotFile() {
    return GetAppPath() + "UserDefineIndex\\IndexSlot.dat";
}

bool SetIndexSlot(const StockUserInfo* stock, int slot) {
    if (stock == nullptr || slot < 0 || slot >= kPickedSlots)
        return false;
    IndexSlotStore& store = Store();
    // The first change for a class creates all four of its slots, and the ones not picked are
    // written too. The checks come first, so a refused call leaves no entry behind.
    store.entries[store.currentClass][static_cast<size_t>(slot)].CopyFrom(stock);
    const CString path = IndexSlotFile();
    CreateDirectoriesForFile(path, TRUE);
    // A failed save does not undo the change above, so the next successful save writes it as well.
    return GetPublicData()->SerializeObjectFile(0, &store, path) != 0;
}
