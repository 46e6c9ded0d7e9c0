/*
 * Reads, writes, lists and searches stock blocks, each a file of instrument keys that may also be
 * registered by name in one of two definition files. blockKeys turns a block file into keys, and
 * reading, toggling and bulk updating build on it; instruments are looked up key by key
 * afterwards, so a block can hold a key whose market is not loaded. notifyBlocksChanging runs
 * before a block's keys are written, and some edits also raise the shared BlocksModified flag.
 * Results are plain ints whose meaning changes with the function and its mode.
 */
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/stock_filter.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/controls/list_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// Names the section of user blocks in the user definitions; a section of the same name in the
// system definitions is passed over by EnumBlocks.
constexpr char kUserBlockSection[] = "自定义板块";
constexpr char kSystemDefinitions[] = "block.def";
constexpr char kUserDefinitions[] = "UsrDefblock.def";
constexpr int kBlockRowImage = 9;
const char* const kProtectedBlocks[] = {"自选商品", "综合板块", "悬浮看盘板块", "热门商品",
                                        "自选一",   "自选二",   "自选三"};

// The folder and file name are joined as they stand, so GetBlockFolder has to end in a separator.
CString definitionFile(BOOL systemBlock) {
    return GetBlockFolder() + (systemBlock ? kSystemDefinitions : kUserDefinitions);
}

// Ignores the market, so equal codes in two markets match. The explicit length of 6 means the code
// needs no terminator.
bool sameCodeTextNoCase(const CodeInfo& a, const CodeInfo& b) {
    return CString(a.code, 6).CompareNoCase(CString(b.code, 6)) == 0;
}

// What the report grids show in an instrument's name column in place of its name.
void rememberDisplayText(const CodeInfo& code, const CString& text, const BYTE* record) {
    auto data = std::make_unique<StockInfoData>();
    data->text = text;
    // A record must hold at least sizeof(data->data) bytes, since that many are copied. Without
    // one, just the key's bytes are written at the front.
    if (record != nullptr)
        std::memcpy(data->data, record, sizeof(data->data));
    else
        std::memcpy(data->data, &code, sizeof(code));
    // Ownership of the new object passes on here; data is empty afterwards.
    SetExtraData(CodeInfoToText(&code), code.market, std::move(data));
}

// The block's keys in block order: "SELF" lines name instruments by their own keys once resolved.
// A "SELF" line gives its instrument the line's display text; a wide record takes it away again.
bool blockKeys(LPCSTR name, std::vector<CodeInfo>& keys) {
    // Keys are appended to what the caller's vector already holds, and an unknown format returns
    // false with the vector untouched.
    const ParsedBlockFile parsed = LoadBlockFile(name);
    if (parsed.format == BlockFileFormat::Unknown)
        return false;
    for (const BlockFileEntry& entry : parsed.entries) {
        // This runs on each read of a wide file, so even a plain search replaces the display data
        // of the instruments in it.
        if (parsed.format == BlockFileFormat::Wide)
            rememberDisplayText(entry.code, CString(), entry.wideRecord);
        // Binary formats keep a key without looking it up; a "SELF" line whose instrument is not
        // found yields no key.
        if (parsed.format != BlockFileFormat::SelfText) {
            keys.push_back(entry.code);
        } else if (const StockUserInfo* stock = GetStockUserInfo(&entry.code, FALSE)) {
            rememberDisplayText(stock->code, entry.displayText, nullptr);
            keys.push_back(stock->code);
        }
    }
    return true;
}

// Accepts a null list so that callers can pass their optional one straight through. A data value
// of 0 leaves the row without item data.
void addBlockRow(CListCtrl* pList, int row, const CString& text, int image, DWORD_PTR data) {
    if (pList == nullptr)
        return;
    pList->InsertItem(row, text, image);
    if (data != 0)
        pList->SetItemData(row, data);
}

// The hook is optional, hence the test before the call.
void notifyBlocksChanging() {
    if (GetSettingsHooks().notifyBlocksChanging)
        GetSettingsHooks().notifyBlocksChanging();
}

bool isSelfBlockName(const CString& name) {
    return name.CompareNoCase(CPublicData::kSelfBlock) == 0;
}

} // namespace

// Works in two ways. With search set it returns 1 at the first match and 0 otherwise, filling
// nothing; without it, it fills whichever outputs are not null and returns the number of
// instruments found. A 0 can therefore mean an unreadable file, an empty block or no match.
int CPublicData::ReadBlockStocks(StockInfoArray* pStocks, LPCSTR name, int search, const CodeInfo* pKey,
                                 CListCtrl* pList, CStringArray* pNames) {
    std::vector<CodeInfo> keys;
    if (name == nullptr || !blockKeys(name, keys))
        return 0;
    int count = 0;
    for (const CodeInfo& code : keys) {
        if (search != 0) {
            // A key with market 0 matches by code text in whatever market; another market needs
            // the whole key to be equal. The comparison uses the file's keys, so it also finds
            // instruments that are not loaded.
            if (pKey != nullptr && (pKey->market == 0 ? sameCodeTextNoCase(code, *pKey) : code == *pKey))
                return 1;
            continue;
        }
        StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
        if (stock == nullptr)
            continue;
        if (pStocks != nullptr)
            pStocks->Add(stock);
        // count serves as the row number, so skipped keys leave no gap: with the second of three
        // keys unknown, the rows are 0 and 1. The row stores the instrument's address, not a copy.
        addBlockRow(pList, count, stock->GetName(), 0, reinterpret_cast<DWORD_PTR>(stock));
        if (pNames != nullptr)
            pNames->Add(stock->GetName());
        ++count;
    }
    return search != 0 ? 0 : count;
}

void CPublicData::ReadBlockCodes(LPCSTR name, StockInfoArray& stocks) {
    LoadBlockStocks(&stocks, name);
}

// Compares code text alone, unlike a ReadBlockStocks search with a market given.
int CPublicData::BlockHasStock(LPCSTR name, const StockUserInfo* pStock) {
    if (pStock == nullptr)
        return 0;
    StockInfoArray stocks;
    ReadBlockCodes(name, stocks);
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
        if (sameCodeTextNoCase(stocks[i]->code, pStock->code))
            return 1;
    }
    return 0;
}

void CPublicData::GetBlockStocksExcept(LPCSTR name, const StockInfoArray& except, StockInfoArray& stocks) {
    if (except.GetSize() == 0)
        return;
    ReadBlockCodes(name, stocks);
    for (INT_PTR i = 0; i < except.GetSize(); ++i) {
        for (INT_PTR j = 0; j < stocks.GetSize(); ++j) {
            // Each entry of except takes out one match at most: A, B, A without A leaves B, A.
            // Leaving the loop after RemoveAt also avoids going on with shifted indexes.
            if (sameCodeTextNoCase(stocks[j]->code, except[i]->code)) {
                stocks.RemoveAt(j);
                break;
            }
        }
    }
}

// What pData points to depends on mode: a StockInfoArray for AddStocks and Replace, a single
// StockUserInfo or null for AddStock. The cast cannot detect a wrong pairing. Register and
// Unregister return 0 even when they have done their work.
int CPublicData::UpdateBlock(LPCSTR name, BlockUpdateMode mode, void* pData, const CString& section,
                             BOOL systemBlock) {
    const CString blockName = CleanBlockName(name);
    // A name that cleans to nothing stops here, before the notice goes out or a file is touched.
    if (blockName.IsEmpty())
        return 0;
    const CString definitions = definitionFile(systemBlock);
    notifyBlocksChanging();
    switch (mode) {
    case Unregister:
        EditSettingKey(blockName, section, definitions, 4, nullptr, nullptr);
        return 0;
    case Register:
        if (!section.IsEmpty())
            EditSettingKey(blockName, section, definitions, 2, nullptr, nullptr);
        return 0;
    case Delete:
        DeleteFile(GetBlockFilePath(blockName));
        // Works on the user definitions whatever systemBlock says, and passes no section.
        EditSettingKey(blockName, nullptr, definitionFile(FALSE), 3, nullptr, nullptr);
        return 1;
    case Recreate:
        if (!section.IsEmpty())
            EditSettingKey(blockName, section, definitions, 2, nullptr, nullptr);
        // The result reports the file's creation alone, not the registration above it.
        return CreateEmptyBlockFile(blockName) ? 1 : 0;
    case AddStock:
    case AddStocks:
    case Replace:
        break;
    default:
        return 0;
    }
    // pList borrows either this local array or the caller's, so both kinds of input share the code
    // below.
    StockInfoArray selected;
    const StockInfoArray* pList = &selected;
    if (mode == AddStocks || mode == Replace) {
        if (pData == nullptr)
            return 0;
        pList = static_cast<const StockInfoArray*>(pData);
    } else if (pData != nullptr) {
        selected.Add(static_cast<StockUserInfo*>(pData));
    } else if (!GetSettingsHooks().getSelectedStocks || !GetSettingsHooks().getSelectedStocks(selected)) {
        return 0;
    }
    std::vector<CodeInfo> codes;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
        if ((*pList)[i] != nullptr)
            codes.push_back((*pList)[i]->code);
    }
    if (mode == Replace) {
        // Keeps the first of equal keys and the given order: A, B, A is written as A, B. Whole
        // keys are compared, so one code in two markets stays twice.
        std::vector<CodeInfo> once;
        for (const CodeInfo& code : codes)
            if (std::find(once.begin(), once.end(), code) == once.end())
                once.push_back(code);
        if (!WriteBlockFile(blockName, once))
            return 0;
        BlocksModified = TRUE;
        return 1;
    }
    // The last argument lets AddStocks start a file that does not exist yet, while AddStock needs
    // one already there.
    if (AppendBlockCodes(blockName, codes, mode == AddStocks) != BlockAppendResult::Appended)
        return 0;
    if (mode == AddStocks)
        BlocksModified = TRUE;
    // Counts the entries handed in, repeats and nulls included, not the keys added: four entries
    // with one repeat return 4 though three keys are written.
    return static_cast<int>(pList->GetSize());
}

int CPublicData::RenameBlock(LPCSTR oldName, LPCSTR newName, BOOL systemBlock) {
    const CString from = GetBlockFilePath(oldName);
    const CString to = GetBlockFilePath(newName);
    // The file moves first, so a failed move leaves the definitions as they were and sends no
    // notice.
    if (from.IsEmpty() || to.IsEmpty() || !MoveFile(from, to))
        return 0;
    notifyBlocksChanging();
    EditSettingKey(CleanBlockName(oldName), nullptr, definitionFile(systemBlock), 6, CleanBlockName(newName),
                   nullptr);
    return 1;
}

void CPublicData::ToggleSelfStock(const StockUserInfo* pStock) {
    if (pStock == nullptr)
        return;
    const CString block = m_selfBlockName.IsEmpty() ? CString(kSelfBlock) : m_selfBlockName;
    // Whole keys decide when the market is not 0, so the same code in another market does not
    // count as present.
    if (ReadBlockStocks(nullptr, block, 1, &pStock->code, nullptr, nullptr) == 0) {
        // UpdateBlock takes a void pointer for all modes, hence the cast; for AddStock it just
        // reads the instrument's code. It sends the notice itself, so this branch does not.
        UpdateBlock(block, AddStock, const_cast<StockUserInfo*>(pStock), CString(), FALSE);
        return;
    }
    // Rewritten from the file's own keys, so instruments of markets not loaded now are kept.
    std::vector<CodeInfo> keys;
    if (!blockKeys(block, keys))
        return;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->market == pStock->code.market && std::memcmp(it->code, pStock->code.code, 6) == 0) {
            // erase invalidates the iterator, so the loop must end here; a second equal key would
            // stay.
            keys.erase(it);
            break;
        }
    }
    notifyBlocksChanging();
    WriteBlockFile(block, keys);
}

// The low four bits of kind choose the source. User and system lists return how many names were
// listed; BlockFiles returns the size of pNames, earlier contents included, or 0 without it, and 1
// as soon as lookFor is found.
int CPublicData::EnumBlocks(int kind, CStringArray* pNames, CListCtrl* pList, const CString& lookFor) {
    if (pList != nullptr)
        pList->DeleteAllItems();
    int count = 0;
    auto list = [&](const CString& name) {
        // count goes up even when pList is null, because the argument is evaluated before
        // addBlockRow tests the list.
        addBlockRow(pList, count++, name, kBlockRowImage, 0);
        if (pNames != nullptr)
            pNames->Add(name);
    };
    const CString folder = GetBlockFolder();
    switch (kind & 0x0F) {
    case UserBlocks & 0x0F: {
        CStringArray keys;
        ReadSettingSection(kUserBlockSection, &keys, folder + kUserDefinitions, CString());
        // Listed first whether defined or not; the loop below skips it so that it does not appear
        // twice.
        list(kSelfBlock);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            if (!isSelfBlockName(keys[i]))
                list(keys[i]);
        }
        return count;
    }
    case SystemBlocks & 0x0F: {
        CStringArray sections;
        // A null section asks for the section names, whose keys are then read one section at a
        // time.
        ReadSettingSection(nullptr, &sections, folder + kSystemDefinitions, CString());
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            if (sections[i] == kUserBlockSection)
                continue;
            CStringArray keys;
            ReadSettingSection(sections[i], &keys, folder + kSystemDefinitions, CString());
            for (INT_PTR k = 0; k < keys.GetSize(); ++k)
                list(keys[k]);
        }
        return count;
    }
    case BlockFiles & 0x0F: {
        list(kSelfBlock);
        CFileFind finder;
        BOOL more = finder.FindFile(folder + "*.*");
        while (more) {
            // FindNextFile must run before the file's name can be read, and its result tells
            // whether another follows, so the last file is still handled.
            more = finder.FindNextFile();
            if (finder.IsDots())
                continue;
            const CString fileName = finder.GetFileName();
            // Splits at the first dot: "a.b.blk" has the extension "b.blk" and is passed over.
            const int dot = fileName.Find('.');
            if (dot < 0 || fileName.Mid(dot + 1).CompareNoCase("blk") != 0)
                continue;
            const CString name = fileName.Left(dot);
            // Tested ahead of the filter below, so lookFor can also find a file that the listing
            // leaves out.
            if (!lookFor.IsEmpty() && name.CompareNoCase(lookFor) == 0)
                return 1;
            if (name.IsEmpty() || isSelfBlockName(name) || name.CompareNoCase(kPickedStocksBlock) == 0)
                continue;
            list(name);
        }
        return pNames != nullptr ? static_cast<int>(pNames->GetSize()) : 0;
    }
    default:
        return 0;
    }
}

// Asks whether the name is listed among the user blocks, not whether a file exists; kSelfBlock is
// found even when undefined.
int CPublicData::BlockExists(LPCSTR name) {
    if (name == nullptr || *name == '\0')
        return 0;
    CStringArray names;
    EnumBlocks(UserBlocks, &names, nullptr, CString());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i].CompareNoCase(name) == 0)
            return 1;
    }
    return 0;
}

int CPublicData::LoadSystemBlockNames() {
    if (!m_systemBlockNames)
        m_systemBlockNames = std::make_unique<CStringArray>();
    // The list is read once and kept; while it is empty, each call reads again.
    // ReloadSystemBlockNames relies on this by emptying it first.
    if (m_systemBlockNames->GetSize() == 0)
        EnumBlocks(SystemBlocks, m_systemBlockNames.get(), nullptr, CString());
    return static_cast<int>(m_systemBlockNames->GetSize());
}

int CPublicData::ReloadSystemBlockNames() {
    if (m_systemBlockNames)
        m_systemBlockNames->RemoveAll();
    return LoadSystemBlockNames();
}

// Reads the kept list without loading it, so LoadSystemBlockNames has to come first; an index out
// of range gives an empty string.
CString CPublicData::GetSystemBlockName(int index) const {
    if (!m_systemBlockNames || index < 0 || index >= m_systemBlockNames->GetSize())
        return CString();
    return (*m_systemBlockNames)[index];
}

int CPublicData::FindBlocksWithStock(const StockUserInfo* stock, CStringArray* out, const CString* group) {
    if (out == nullptr)
        return 0;
    CStringArray candidates;
    // A group limits the search to the blocks of that section; otherwise the block files that
    // EnumBlocks lists are searched.
    if (group != nullptr && !group->IsEmpty())
        ReadSettingSection(*group, &candidates, GetBlockFolder() + kSystemDefinitions,
                           GetBlockFolder() + kUserDefinitions);
    else
        EnumBlocks(BlockFiles, &candidates, nullptr, CString());
    for (INT_PTR i = 0; stock != nullptr && i < candidates.GetSize(); ++i) {
        if (ReadBlockStocks(nullptr, candidates[i], 1, &stock->code, nullptr, nullptr) == 1)
            out->Add(candidates[i]);
    }
    // Includes names that were in out before the call.
    return static_cast<int>(out->GetSize());
}

// The block is rewritten from its own keys, so instruments of markets not loaded now are kept, and
// replaced in one step; the file is read once however many instruments are given.
int CPublicData::UpdateBlockStocks(const CString& name, const StockInfoArray* stocks, BOOL add) {
    if (stocks == nullptr || stocks->GetSize() == 0)
        return 0;
    CString block = name;
    if (block.IsEmpty())
        block = m_selfBlockName.IsEmpty() ? CString(kSelfBlock) : m_selfBlockName;
    std::vector<CodeInfo> keys;
    blockKeys(block, keys);
    // Counts the keys whose instruments are loaded, before the change; the removing branch returns
    // this number as it is.
    int listed = 0;
    for (const CodeInfo& key : keys)
        listed += GetStockUserInfo(&key, FALSE) != nullptr ? 1 : 0;
    // Packs a key into one integer for hashing. The key must fit in 8 bytes, and starting from
    // zero keeps unused bytes equal between equal keys.
    auto keyOf = [](const CodeInfo& code) {
        uint64_t packed = 0;
        std::memcpy(&packed, &code, sizeof(code));
        return packed;
    };
    if (add) {
        std::unordered_set<uint64_t> present;
        for (const CodeInfo& key : keys)
            present.insert(keyOf(key));
        for (INT_PTR i = 0; i < stocks->GetSize(); ++i) {
            // insert reports whether the key was new, which rejects both keys already in the file
            // and repeats among the given ones, while the vector keeps the order.
            if ((*stocks)[i] != nullptr && present.insert(keyOf((*stocks)[i]->code)).second)
                keys.push_back((*stocks)[i]->code);
        }
        listed += static_cast<int>(stocks->GetSize());
        notifyBlocksChanging();
        WriteBlockFile(block, keys);
        BlocksModified = TRUE;
        return listed;
    }
    // Taken out of the file's own keys in one locked rewrite: a code the tables do not know stays,
    // and a failure leaves the file as it was.
    std::vector<CodeInfo> removed;
    for (INT_PTR i = 0; i < stocks->GetSize(); ++i)
        if ((*stocks)[i] != nullptr)
            removed.push_back((*stocks)[i]->code);
    notifyBlocksChanging();
    RemoveBlockFileCodes(block, removed);
    return listed;
}

// Compares the name as given, ignoring case but not surrounding spaces.
bool IsProtectedBlockName(CString name) {
    for (const char* block : kProtectedBlocks)
        if (name.CompareNoCase(block) == 0)
            return true;
    return false;
}
