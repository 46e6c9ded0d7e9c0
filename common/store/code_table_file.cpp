/*
 * Saves and loads a market's code table as one binary file: a version, the raw market header, a
 * record count and fixed-size records. Loading checks sizes and counts before it changes the
 * market, then fills the record slots and registers the search keys. ReadStockByFile scans a
 * folder for such files, registers markets not yet known and loads each file into its market. The
 * two record helpers use the same offsets and have to change together.
 */
#include "common/store/code_table_file.h"

#include "common/config/bounded_file_read.h"
#include "common/config/code_table_path.h"
#include "common/config/run_and_close_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/kind_commands.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kInitDatFolder = 19;
constexpr size_t kHeaderOffset = 4;
constexpr size_t kCountOffset = 4 + sizeof(BourseInfoHeader);
constexpr UINT kShortestCodeTable = 8;

// The stored image of one record: reserved word, code, name, abbreviation, previous close, average
// volume, and for the block market the block name.
std::string CodeTableRecordBytes(const StockUserInfo& stock, int size) {
    // Zero filling leaves the reserved word and unused bytes zero; size has to cover the 100 bytes
    // written below.
    std::string bytes(size, '\0');
    char* out = bytes.data();
    std::memcpy(out + 4, &stock.code, sizeof(stock.code));
    std::memcpy(out + 12, stock.name, sizeof(stock.name));
    std::memcpy(out + 76, stock.abbreviation, sizeof(stock.abbreviation));
    std::memcpy(out + 92, &stock.prevClose, 4);
    std::memcpy(out + 96, &stock.avgVolume5, 4);
    // The size comes from the market and the cast from the record, so a record of another type in
    // a block market leaves the block name zero.
    if (size == kCodeTableBlockRecordSize) {
        if (const auto* block = dynamic_cast<const StockUserBlock*>(&stock))
            std::memcpy(out + 100, block->blockName, sizeof(block->blockName));
    }
    return bytes;
}

void ReadCodeTableRecord(const char* in, int size, StockUserBlock& record) {
    std::memcpy(&record.code, in + 4, sizeof(record.code));
    std::memcpy(record.name, in + 12, sizeof(record.name));
    std::memcpy(record.abbreviation, in + 76, sizeof(record.abbreviation));
    std::memcpy(&record.prevClose, in + 92, 4);
    std::memcpy(&record.avgVolume5, in + 96, 4);
    if (size == kCodeTableBlockRecordSize)
        std::memcpy(record.blockName, in + 100, sizeof(record.blockName));
}

void EmptyCodeTableFile(CFile& file) {
    try {
        file.SetLength(0);
    } catch (CFileException* error) {
        error->Delete();
    }
}

} // namespace

int SaveBourseCodeTable(CUOBourseInfo* bourse) {
    if (!bourse)
        return 0;
    CFile file;
    if (!file.Open(GetCodeTablePath(*bourse, "int"),
                   CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    const LONG count = bourse->GetStockCount();
    const bool written = RunAndCloseFile(file, [&] {
        const LONG version = kCodeTableVersion;
        file.Write(&version, 4);
        file.Write(static_cast<const BourseInfoHeader*>(bourse), sizeof(BourseInfoHeader));
        file.Write(&count, 4);
        const int size = bourse->GetRecordSize();
        std::string records;
        for (int i = 0; i < count; ++i) {
            // An empty slot is saved as zeros, so record i of the file stays slot i of the market.
            const StockUserInfo* stock = bourse->GetStockAt(i);
            records += stock ? CodeTableRecordBytes(*stock, size) : std::string(size, '\0');
        }
        file.Write(records.data(), static_cast<UINT>(records.size()));
    });
    return written && count > 0 ? 1 : 0;
}

int SaveBourseCodeTableOfMarket(WORD market) {
    // The low four bits are dropped: 0x1101 finds market 0x1100.
    return SaveBourseCodeTable(FindBourseInfo(market & 0xFFF0));
}

int LoadBourseCodeTable(CUOBourseInfo* bourse) {
    if (!bourse)
        return 0;
    CFile file;
    if (!file.Open(GetCodeTablePath(*bourse, "int"),
                   CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    std::string bytes;
    if (!ReadOpenFileWhole(file, bytes, kLargestWholeRead) || bytes.size() <= kShortestCodeTable) {
        file.Abort();
        return 0;
    }
    LONG version = 0;
    std::memcpy(&version, bytes.data(), 4);
    // A file of another version is emptied on disk, which is why loading opens it for writing too.
    if (version != kCodeTableVersion) {
        EmptyCodeTableFile(file);
        file.Abort();
        return 0;
    }
    file.Abort();
    if (bytes.size() < static_cast<size_t>(kCodeTableHeadSize))
        return 0;
    BourseInfoHeader header{};
    std::memcpy(&header, bytes.data() + kHeaderOffset, sizeof(header));
    LONG count = 0;
    std::memcpy(&count, bytes.data() + kCountOffset, 4);
    const int size = header.market == kBlockMarket ? kCodeTableBlockRecordSize : kCodeTableRecordSize;
    // Whole records that fit behind the head. A larger count means a cut file and is refused, so
    // the loop below cannot read past the bytes.
    const size_t room = (bytes.size() - kCodeTableHeadSize) / size;
    if (header.kindCount < 0 || header.kindCount > kMaxMarketKinds || count < 0 || count > 0xFFFF ||
        static_cast<size_t>(count) > room)
        return 0;
    // Nothing in the market has changed before this point; the earlier returns leave the old table
    // in place.
    static_cast<BourseInfoHeader&>(*bourse) = header;
    if (!bourse->SetStockCount(count))
        return 1;
    for (int i = 0; i < count; ++i) {
        StockUserBlock record;
        ReadCodeTableRecord(bytes.data() + kCodeTableHeadSize + static_cast<size_t>(i) * size, size, record);
        StockUserInfo* stock = bourse->GetStockAt(i);
        if (!stock)
            continue;
        stock->CopyFrom(&record);
        bourse->AddStockKeys(CodeInfoToText(&record.code), FixedFieldText(record.name, sizeof(record.name)),
                             FixedFieldText(record.abbreviation, sizeof(record.abbreviation)), i);
    }
    return 1;
}

int ReadStockByFile(LPCSTR folder) {
    CString path = folder && *folder ? CString(folder) : GetUserPath(kInitDatFolder, 0);
    CFileFind finder;
    // The pattern is appended directly, so a given folder must end in a separator.
    BOOL more = finder.FindFile(path + "*.int");
    while (more) {
        // FindNextFile selects the entry and tells whether more follow, so the last file is
        // handled with more already FALSE.
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString title = finder.GetFileTitle();
        char* end = nullptr;
        // The title is the market number in decimal: 4352.int is 0x1100. Titles with other
        // characters after the number or a zero low word are skipped.
        const long number = std::strtol(title, &end, 10);
        const WORD market = static_cast<WORD>(number & 0xFFFF);
        if (title.IsEmpty() || *end || market == 0)
            continue;
        CUOBourseInfo* bourse = FindBourseInfo(market & 0xFFF0);
        if (!bourse) {
            // Held by the unique_ptr until registration succeeds: a refused market is freed here,
            // an accepted one is released to the registry.
            auto created = std::make_unique<CUOBourseInfo>(market);
            if (!RegisterBourseInfo(created.get()))
                continue;
            bourse = created.release();
        }
        LoadBourseCodeTable(bourse);
        AssignKindCommandIds(static_cast<WORD>(market & 0xF000));
    }
    AddDerivedKinds(0x1140);
    return 0;
}
