/*
 * Fills two special markets from files: one has a record for each stock block, the other copies of
 * stocks under their former names. The time of the source file, packed into the stamp of the
 * bourse, decides whether a table may stay. A rebuilt block table passes its old records to a
 * spare pool and draws on it again, while the former names are loaded section by section into a
 * table sized beforehand and then cut to what was filled. Both markets must already be registered,
 * otherwise the result is 0.
 */
#include "lmr/settings/pseudo_markets.h"

#include "common/config/ini_file.h"
#include "common/config/pinyin_initials.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

constexpr WORD kBlockIndexKind = 0x1401;
constexpr WORD kFormerNameKind = 0xF001;
constexpr int kAbbreviationLetters = 8;
// Room reserved for each key, pooled over the whole table: three keys give 12 records, and one
// stock may use more than four while others use fewer.
constexpr int kRecordsPerFormerNameKey = 4;

struct FormerNameSection {
    const char* name;
    WORD market;
};
constexpr FormerNameSection kFormerNameSections[] = {
    {"股票曾用名", 0},      {"期货曾用名", 0x4000}, {"外汇曾用名", 0x8000},
    {"外盘曾用名", 0x5000}, {"港股曾用名", 0x2000},
};

// Copies at most size bytes of text into a zero-padded field without splitting a GBK character.
void copyGbkField(char* field, size_t size, const CString& text) {
    const std::string_view source(text, static_cast<size_t>(text.GetLength()));
    size_t length = 0;
    // A character is taken only if all its bytes fit: a 7-byte field gets three two-byte
    // characters and a zero. Text that fills the field exactly leaves no terminator, so readers
    // must limit the length themselves.
    while (length < source.size() && length + platform::GbkCharLength(source, length) <= size)
        length += platform::GbkCharLength(source, length);
    std::memset(field, 0, size);
    std::memcpy(field, source.data(), length);
}

void fillAbbreviation(StockUserInfo& record, const CString& name) {
    copyGbkField(record.abbreviation, sizeof(record.abbreviation),
                 GetPinyinInitials(name).Left(kAbbreviationLetters));
}

// The local time of the file's last change, false when it cannot be read.
bool fileTime(const CString& path, std::tm& local) {
    struct _stat status {};
    if (_stat(path, &status) != 0)
        return false;
    const time_t seconds = status.st_mtim.tv_sec;
    return localtime_r(&seconds, &local) != nullptr;
}

// Describes the table as one kind that starts at position 0. The count is stored as a SHORT, so it
// has to stay within 32767.
void setKindHeader(CUOBourseInfo* bourse, WORD market, const char* name, int count) {
    bourse->kindCount = 1;
    bourse->kinds[0].market = market;
    bourse->kinds[0].firstPosition = 0;
    bourse->kinds[0].stockCount = static_cast<SHORT>(count);
    copyGbkField(bourse->kinds[0].name, sizeof(bourse->kinds[0].name), name);
    copyGbkField(bourse->kindNames[0], sizeof(bourse->kindNames[0]), name);
}

// Open report tables hold the block records they list: records of a list built again are kept here
// and written anew for the new list, never freed while a table may still read them.
std::vector<std::unique_ptr<StockUserInfo>>& spareBlockRecords() {
    static std::vector<std::unique_ptr<StockUserInfo>> spare;
    return spare;
}

void clearBlockIndex(CUOBourseInfo* bourse) {
    // The bourse gives up ownership here, so sizing its table again cannot free these records.
    // Empty slots are not worth keeping and are dropped.
    std::vector<std::unique_ptr<StockUserInfo>> released = bourse->ReleaseStocks();
    std::vector<std::unique_ptr<StockUserInfo>>& spare = spareBlockRecords();
    for (std::unique_ptr<StockUserInfo>& record : released)
        if (record != nullptr)
            spare.push_back(std::move(record));
}

// A spare block record, the last one kept first and emptied, or a new one.
std::unique_ptr<StockUserBlock> takeBlockRecord() {
    std::vector<std::unique_ptr<StockUserInfo>>& spare = spareBlockRecords();
    for (auto it = spare.rbegin(); it != spare.rend(); ++it) {
        // A pooled record of another type is passed over and stays in the pool.
        if (auto* block = dynamic_cast<StockUserBlock*>(it->get())) {
            // The slot must let go of the record before it is erased, or the erase would delete
            // the record about to be reused.
            it->release();
            // A reverse iterator's base lies one element further on, so the next one's base is the
            // slot just found.
            spare.erase(std::next(it).base());
            *block = StockUserBlock();
            return std::unique_ptr<StockUserBlock>(block);
        }
    }
    return std::make_unique<StockUserBlock>();
}

// The table becomes one record per block name, numbered from 1 in order.
int fillBlockIndex(CUOBourseInfo* bourse, const CStringArray& names) {
    const int count = static_cast<int>(names.GetSize());
    // With no names the function leaves before it has touched the table.
    if (count == 0)
        return 0;
    // The old records have to reach the pool before the table is sized anew, because open reports
    // may still point to them.
    clearBlockIndex(bourse);
    auto* table = bourse->SetStockCount(count);
    if (table == nullptr || static_cast<int>(table->size()) < count)
        return 0;
    setKindHeader(bourse, kBlockIndexKind, "热门板块报价表", count);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<StockUserBlock> record = takeBlockRecord();
        record->code.market = static_cast<WORD>(bourse->key | 1);
        char code[8];
        // The remainder keeps the code at six characters: the first block is BK0001, the 9999th
        // BK9999 and the 10000th BK0000.
        std::snprintf(code, sizeof(code), "BK%04d", (i + 1) % 10000);
        std::memcpy(record->code.code, code, sizeof(record->code.code));
        copyGbkField(record->blockName, sizeof(record->blockName), names[i]);
        fillAbbreviation(*record, names[i]);
        // Name and abbreviation are read back from the record before it is moved into the table,
        // since the pointer is null afterwards. The keys therefore follow the texts as cut to
        // their fields.
        const CString stored = record->GetName();
        const CString abbreviation(
            record->abbreviation,
            static_cast<int>(strnlen(record->abbreviation, sizeof(record->abbreviation))));
        (*table)[static_cast<size_t>(i)] = std::move(record);
        bourse->AddStockKeys(code, stored, abbreviation, i);
    }
    return 1;
}

} // namespace

int BuildBlockIndexMarket(BOOL rebuild) {
    CPublicData& data = *GetPublicData();
    const CString users = GetBlockFolder() + "UsrDefblock.def";
    // The self block is entered in the user file before the blocks are listed below, so that the
    // listing can find it.
    if (ReadIniText("自定义板块", CPublicData::kSelfBlock, "", users).IsEmpty())
        WriteIniString("自定义板块", CPublicData::kSelfBlock, "-", users);
    CUOBourseInfo* bourse = FindBourseInfo(kBlockMarket);
    if (bourse == nullptr)
        return 0;
    std::tm changed{};
    if (fileTime(GetBlockFolder() + "block.def", changed)) {
        // The stamp has the form year, month, day: a tm_year of 100, tm_mon of 2 and tm_mday of 5
        // give 20000305.
        const DWORD stamp = static_cast<DWORD>((changed.tm_year + 1900) * 10000 + (changed.tm_mon + 1) * 100 +
                                               changed.tm_mday);
        // With the same stamp the table stays and just gains user blocks it lacks. The result is
        // then 0 when there was nothing to add, which is not a failure.
        if (!rebuild && bourse->stamp == stamp)
            return AppendBlockIndexRecords(bourse);
        // Emptying the table makes the count test below fail, so that the names are read again. On
        // a forced rebuild fillBlockIndex does the clearing.
        if (!rebuild)
            clearBlockIndex(bourse);
        bourse->stamp = stamp;
    }
    // Reached with records still present when the time of the file could not be read; the existing
    // table is then kept.
    if (!rebuild && bourse->GetStockCount() > 0)
        return 1;
    CStringArray names;
    data.EnumBlocks(BlockFiles, &names, nullptr, CString());
    return fillBlockIndex(bourse, names);
}

// Adds the user blocks that the table lacks by building it again from the old names followed by
// the new ones, so known blocks keep their order: A, B with user blocks B, C becomes A, B, C.
// Returns 0 when nothing is new.
int AppendBlockIndexRecords(CUOBourseInfo* bourse) {
    if (bourse == nullptr)
        return 0;
    CStringArray users;
    GetPublicData()->EnumBlocks(UserBlocks, &users, nullptr, CString());
    CStringArray names;
    for (int i = 0; i < bourse->GetStockCount(); ++i) {
        // The names are copied out because fillBlockIndex releases and empties these records
        // before it writes the new ones.
        if (const StockUserInfo* record = bourse->GetStockAt(i))
            names.Add(record->GetName());
    }
    const INT_PTR existing = names.GetSize();
    for (INT_PTR i = 0; i < users.GetSize(); ++i) {
        bool known = false;
        // The search covers names added in this loop too, so a user block listed twice is added
        // once.
        for (INT_PTR j = 0; j < names.GetSize() && !known; ++j)
            known = names[j] == users[i];
        if (!known)
            names.Add(users[i]);
    }
    if (names.GetSize() == existing)
        return 0;
    return fillBlockIndex(bourse, names);
}

// Writes the former names of one section and returns how many records it filled. The caller must
// add that number to the stock count of the first kind before the next section, because that count
// is where the next section starts.
int LoadFormerNameSection(const CStringArray& keys, const CString& section, const CString& path, WORD market,
                          CUOBourseInfo* bourse) {
    if (bourse == nullptr)
        return 0;
    int filled = 0;
    const int capacity = bourse->GetStockCount();
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadIniText(section, keys[i], "", path);
        if (value.IsEmpty())
            continue;
        CString code = keys[i];
        code.Trim();
        // A code that no longer leads to a stock is skipped, as there is no record to copy.
        const StockUserInfo* stock = FindStockByCode(code, market, 1, FALSE);
        if (stock == nullptr)
            continue;
        CStringArray parts;
        CUOTools::SplitString(value, ",", parts);
        // The names are taken from the last to the first, so a value of "A,B,C" fills the records
        // in the order C, B, A.
        for (INT_PTR p = parts.GetSize() - 1; p >= 0; --p) {
            // With 6 records from earlier sections and 2 from this one, the next goes to position
            // 8.
            const int position = bourse->kinds[0].stockCount + filled;
            // When the table is full the remaining names are left out; later keys meet the same
            // test and add nothing.
            if (position >= capacity)
                break;
            StockUserInfo* record = bourse->GetStockAt(position);
            // The whole stock is copied first, and then its name and abbreviation are overwritten;
            // the other way round the copy would bring the current name back.
            CUOBourseInfo::CopyRecordFrom(record, stock);
            CString former = parts[p];
            former.Trim();
            copyGbkField(record->name, sizeof(record->name), former);
            fillAbbreviation(*record, former);
            ++filled;
        }
    }
    return filled;
}

int LoadFormerNames(BOOL reload) {
    const CString path = GetUserPath(kUserPathSettings, 0) + "oldname.ini";
    if (_access(path, 0) != 0)
        return 0;
    CUOBourseInfo* bourse = FindBourseInfo(kReservedMarket);
    if (bourse == nullptr)
        return 0;
    std::tm changed{};
    if (fileTime(path, changed)) {
        // The stamp packs month, day, hour and minute: month 3, day 5 at 14:07 gives 3051407.
        const DWORD stamp = static_cast<DWORD>((changed.tm_mon + 1) * 1000000 + changed.tm_mday * 10000 +
                                               changed.tm_hour * 100 + changed.tm_min);
        if (!reload && bourse->stamp == stamp)
            return 1;
        bourse->stamp = stamp;
    } else if (!reload) {
        // Without a readable time there is nothing to compare, so the table is kept unless a
        // reload is demanded.
        return 1;
    }
    CStringArray keys[std::size(kFormerNameSections)];
    INT_PTR total = 0;
    for (size_t s = 0; s < std::size(kFormerNameSections); ++s) {
        // The keys of all sections are collected first because their total sets the size of the
        // table, which is made once for all of them.
        ReadIniKeyNames(kFormerNameSections[s].name, keys[s], path);
        total += keys[s].GetSize();
    }
    // The old records go even when the file has no keys, so the table is then left empty. They do
    // not enter the spare pool of the block records.
    bourse->ClearStocks();
    if (total == 0)
        return 0;
    if (bourse->SetStockCount(static_cast<int>(total * kRecordsPerFormerNameKey)) == nullptr)
        return 0;
    // The count starts at 0 because it serves as the next free position while the sections are
    // loaded.
    setKindHeader(bourse, kFormerNameKind, "曾用名", 0);
    for (size_t s = 0; s < std::size(kFormerNameSections); ++s)
        bourse->kinds[0].stockCount = static_cast<SHORT>(
            bourse->kinds[0].stockCount + LoadFormerNameSection(keys[s], kFormerNameSections[s].name, path,
                                                                kFormerNameSections[s].market, bourse));
    // Slots reserved but not filled are cut off, so the table ends at the last former name.
    bourse->ResizeStocks(bourse->kinds[0].stockCount);
    return 1;
}
