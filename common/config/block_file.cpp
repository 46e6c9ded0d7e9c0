#include "common/config/block_file.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_find.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

constexpr int kWideBlockHeader = 1974;
constexpr size_t kWideRecordSize = kWideBlockRecordSize;
constexpr size_t kLegacyRecordSize = 12;
constexpr size_t kLegacyCodeOffset = 2;

bool startsWithSelfTag(std::string_view bytes) {
    static constexpr char kTag[] = "SELF";
    for (size_t i = 0; i < 4; ++i) {
        if (std::toupper(static_cast<unsigned char>(bytes[i])) != kTag[i])
            return false;
    }
    return true;
}

// The hexadecimal market word of a "SELF" line; false for anything but 1 to 4 hex digits.
bool parseBlockMarketWord(std::string_view text, WORD& market) {
    if (text.empty() || text.size() > 4)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        value =
            value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    market = static_cast<WORD>(value);
    return true;
}

void parseSelfLine(std::string_view line, std::vector<BlockFileEntry>& entries) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string_view key = line.substr(0, equals);
    const size_t dot = key.find('.');
    if (key.size() < 3 || dot == std::string_view::npos)
        return;
    BlockFileEntry entry;
    if (!parseBlockMarketWord(key.substr(0, dot), entry.code.market))
        return;
    std::string_view code = key.substr(dot + 1);
    const size_t nextDot = code.find('.');
    if (nextDot != std::string_view::npos)
        code = code.substr(0, nextDot);
    for (size_t i = 0; i < code.size() && i < sizeof(entry.code.code); ++i)
        entry.code.code[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    const std::string_view display = line.substr(equals + 1);
    entry.displayText = CString(display.data(), static_cast<int>(display.size()));
    entries.push_back(entry);
}

void parseSelfText(std::string_view bytes, std::vector<BlockFileEntry>& entries) {
    bool firstLine = true;
    while (!bytes.empty()) {
        const size_t end = bytes.find("\r\n");
        const std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 2);
        if (firstLine) {
            firstLine = false;
            continue;
        }
        if (!line.empty())
            parseSelfLine(line, entries);
    }
}

void parseFixedRecords(std::string_view body, size_t recordSize, size_t codeOffset, bool marketFromRecord,
                       std::vector<BlockFileEntry>& entries) {
    for (size_t at = 0; at + recordSize <= body.size(); at += recordSize) {
        BlockFileEntry entry;
        if (marketFromRecord)
            std::memcpy(&entry.code, body.data() + at, sizeof(CodeInfo));
        else
            std::memcpy(entry.code.code, body.data() + at + codeOffset, sizeof(entry.code.code));
        if (recordSize == kWideRecordSize)
            std::memcpy(entry.wideRecord, body.data() + at, kWideRecordSize);
        entries.push_back(entry);
    }
}

std::string serialiseBlock(const std::vector<CodeInfo>& codes) {
    std::string bytes(sizeof(int32_t) + codes.size() * sizeof(CodeInfo), '\0');
    const int32_t header = kBlockFileHeader;
    std::memcpy(bytes.data(), &header, sizeof(header));
    if (!codes.empty())
        std::memcpy(bytes.data() + sizeof(header), codes.data(), codes.size() * sizeof(CodeInfo));
    return bytes;
}

bool replaceBlockFile(LPCSTR lpszName, std::string bytes) {
    const CString path = GetBlockFilePath(lpszName);
    if (path.IsEmpty())
        return false;
    return platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                       [&](std::string& content) {
                                           content = std::move(bytes);
                                           return true;
                                       });
}

// Converts a legacy file's codes to the instruments' own keys. Only when every code resolves is the
// file rewritten: dropping a code the tables do not know yet (a market not loaded) would lose it.
void convertLegacyBlock(LPCSTR lpszName, ParsedBlockFile& parsed) {
    std::vector<BlockFileEntry> resolved;
    std::vector<CodeInfo> codes;
    for (const BlockFileEntry& entry : parsed.entries) {
        if (const StockUserInfo* stock = GetStockUserInfo(&entry.code, FALSE)) {
            BlockFileEntry known;
            known.code = stock->code;
            resolved.push_back(known);
            codes.push_back(stock->code);
        }
    }
    if (resolved.size() == parsed.entries.size())
        WriteBlockFile(lpszName, codes);
    parsed.format = BlockFileFormat::Current;
    parsed.entries = std::move(resolved);
}

} // namespace

ParsedBlockFile ParseBlockFile(std::string_view bytes) {
    ParsedBlockFile parsed;
    if (bytes.size() < sizeof(int32_t))
        return parsed;
    const std::string_view body = bytes.substr(sizeof(int32_t));
    const BoundedBytes file(bytes.data(), bytes.size());
    const int32_t header = file.Field<int32_t>(0);
    if (header == kBlockFileHeader) {
        parsed.format = BlockFileFormat::Current;
        parseFixedRecords(body, sizeof(CodeInfo), 0, true, parsed.entries);
    } else if (header == kWideBlockHeader) {
        if (body.empty() || body.size() % kWideRecordSize != 0)
            return parsed;
        parsed.format = BlockFileFormat::Wide;
        parseFixedRecords(body, kWideRecordSize, 0, true, parsed.entries);
    } else if (startsWithSelfTag(bytes)) {
        parsed.format = BlockFileFormat::SelfText;
        parseSelfText(bytes, parsed.entries);
    } else if (const int16_t legacy = file.Field<int16_t>(0); legacy == 165 || legacy == 911) {
        parsed.format = BlockFileFormat::Legacy12;
        parseFixedRecords(body, kLegacyRecordSize, kLegacyCodeOffset, false, parsed.entries);
    }
    return parsed;
}

CString GetBlockFolder() {
    return GetUserPath(0, 0);
}

CString CleanBlockName(LPCSTR lpszName) {
    if (lpszName == nullptr)
        return CString();
    CString name(lpszName);
    name.Trim();
    if (!IsSafeFileName(name))
        return CString();
    return name;
}

CString GetBlockFilePath(LPCSTR lpszName) {
    const CString name = CleanBlockName(lpszName);
    if (name.IsEmpty())
        return CString();
    return GetBlockFolder() + name + ".blk";
}

bool ReadBlockFileBytes(LPCSTR lpszPath, std::string& bytes) {
    return lpszPath != nullptr && *lpszPath != '\0' &&
           platform::ReadWholeFile(platform::NativePath(lpszPath), bytes);
}

ParsedBlockFile LoadBlockFile(LPCSTR lpszName) {
    std::string bytes;
    if (!ReadBlockFileBytes(GetBlockFilePath(lpszName), bytes))
        return ParsedBlockFile();
    ParsedBlockFile parsed = ParseBlockFile(bytes);
    if (parsed.format == BlockFileFormat::Legacy12)
        convertLegacyBlock(lpszName, parsed);
    return parsed;
}

bool WriteBlockFile(LPCSTR lpszName, const std::vector<CodeInfo>& codes) {
    return replaceBlockFile(lpszName, serialiseBlock(codes));
}

bool CreateEmptyBlockFile(LPCSTR lpszName) {
    return replaceBlockFile(lpszName, std::string());
}

BlockAppendResult AppendBlockCodes(LPCSTR lpszName, const std::vector<CodeInfo>& codes, bool bCreate) {
    const CString path = GetBlockFilePath(lpszName);
    if (path.IsEmpty())
        return BlockAppendResult::Refused;
    const std::string nativePath = platform::NativePath(static_cast<LPCSTR>(path));
    platform::FileStamp stamp;
    if (!bCreate && !platform::ReadFileStamp(nativePath, stamp))
        return BlockAppendResult::Missing;
    BlockAppendResult result = BlockAppendResult::Appended;
    const bool written = platform::RewriteFileLocked(nativePath, [&](std::string& content) {
        if (content.size() < sizeof(int32_t)) {
            content = serialiseBlock({});
        } else if (BoundedBytes(content.data(), content.size()).Field<int32_t>(0) != kBlockFileHeader) {
            result = BlockAppendResult::Refused;
            return false;
        }
        content.resize(sizeof(int32_t) +
                       (content.size() - sizeof(int32_t)) / sizeof(CodeInfo) * sizeof(CodeInfo));
        for (const CodeInfo& code : codes) {
            bool present = false;
            for (size_t at = sizeof(int32_t); at < content.size() && !present; at += sizeof(CodeInfo))
                present = std::memcmp(content.data() + at, &code, sizeof(CodeInfo)) == 0;
            if (!present)
                content.append(reinterpret_cast<const char*>(&code), sizeof(CodeInfo));
        }
        return true;
    });
    if (!written && result == BlockAppendResult::Appended)
        return BlockAppendResult::Refused;
    return result;
}

bool RemoveBlockCodes(std::string& bytes, const std::vector<CodeInfo>& removed) {
    const ParsedBlockFile parsed = ParseBlockFile(bytes);
    if (parsed.format == BlockFileFormat::Unknown || parsed.format == BlockFileFormat::Legacy12)
        return false;
    std::vector<CodeInfo> kept;
    for (const BlockFileEntry& entry : parsed.entries)
        if (std::find(removed.begin(), removed.end(), entry.code) == removed.end())
            kept.push_back(entry.code);
    bytes = serialiseBlock(kept);
    return true;
}

bool RemoveBlockFileCodes(LPCSTR lpszName, const std::vector<CodeInfo>& removed) {
    const CString path = GetBlockFilePath(lpszName);
    if (path.IsEmpty())
        return false;
    const std::string nativePath = platform::NativePath(static_cast<LPCSTR>(path));
    platform::FileStamp stamp;
    if (!platform::ReadFileStamp(nativePath, stamp))
        return false;
    return platform::RewriteFileLocked(
        nativePath, [&](std::string& content) { return RemoveBlockCodes(content, removed); });
}

void* GlobalBuffer::Alloc(int nBytes) {
    Free();
    if (nBytes <= 0)
        return nullptr;
    m_hMemory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(nBytes));
    if (m_hMemory == nullptr)
        return nullptr;
    m_pData = GlobalLock(m_hMemory);
    return m_pData;
}

void GlobalBuffer::Free() {
    if (m_hMemory == nullptr)
        return;
    GlobalUnlock(m_hMemory);
    GlobalFree(m_hMemory);
    m_hMemory = nullptr;
    m_pData = nullptr;
}

int ReadBlockCodes(GlobalBuffer& buffer, LPCSTR lpszName) {
    std::string bytes;
    if (!ReadBlockFileBytes(GetBlockFilePath(lpszName), bytes) || bytes.size() <= sizeof(int32_t))
        return 0;
    const ParsedBlockFile parsed = ParseBlockFile(bytes);
    if (parsed.format != BlockFileFormat::Current || parsed.entries.empty())
        return 0;
    auto* data =
        static_cast<CodeInfo*>(buffer.Alloc(static_cast<int>(parsed.entries.size() * sizeof(CodeInfo))));
    if (data == nullptr)
        return 0;
    for (size_t i = 0; i < parsed.entries.size(); ++i)
        data[i] = parsed.entries[i].code;
    return static_cast<int>(parsed.entries.size());
}

namespace {

// The current layout, or a legacy file brought up to it; the other layouts are not read here.
bool loadPlainBlock(LPCSTR lpszName, ParsedBlockFile& parsed) {
    parsed = LoadBlockFile(lpszName);
    return parsed.format == BlockFileFormat::Current;
}

} // namespace

int LoadBlockStocks(StockInfoArray* pStocks, LPCSTR lpszName) {
    ParsedBlockFile parsed;
    if (!loadPlainBlock(lpszName, parsed))
        return 0;
    int count = 0;
    for (const BlockFileEntry& entry : parsed.entries) {
        if (StockUserInfo* stock = GetStockUserInfo(&entry.code, FALSE)) {
            if (pStocks != nullptr)
                pStocks->Add(stock);
            ++count;
        }
    }
    return count;
}

int ReadBlock(StockInfoArray* pStocks, LPCSTR lpszName, BOOL bFindOnly, const CodeInfo* pCode,
              CStringArray* pNames, CStringArray* pCodes) {
    ParsedBlockFile parsed;
    if (!loadPlainBlock(lpszName, parsed))
        return 0;
    if (bFindOnly) {
        if (pCode == nullptr)
            return 0;
        for (const BlockFileEntry& entry : parsed.entries) {
            if (entry.code == *pCode)
                return 1;
        }
        return 0;
    }
    int count = 0;
    for (const BlockFileEntry& entry : parsed.entries) {
        StockUserInfo* stock = GetStockUserInfo(&entry.code, FALSE);
        if (stock == nullptr) {
            if (pCodes != nullptr) {
                pCodes->Add(CodeInfoToText(&entry.code));
                ++count;
            }
            continue;
        }
        if (pStocks != nullptr)
            pStocks->Add(stock);
        if (pNames != nullptr)
            pNames->Add(stock->GetName());
        if (pCodes != nullptr)
            pCodes->Add(CodeInfoToText(&stock->code));
        ++count;
    }
    return count;
}

namespace {

void listBlockFileNames(CStringArray& arrNames) {
    CFileFind finder;
    BOOL more = finder.FindFile(GetBlockFolder() + "*.*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString fileName = finder.GetFileName();
        const int dot = fileName.Find('.');
        if (dot < 0 || fileName.Mid(dot + 1).CompareNoCase("blk") != 0)
            continue;
        const CString name = fileName.Left(dot);
        if (name != kPickedStocksBlock)
            arrNames.Add(name);
    }
    finder.Close();
}

} // namespace

int FindBlocksContaining(const CodeInfo& code, CStringArray& arrNames, LPCSTR lpszGroup) {
    CStringArray candidates;
    if (lpszGroup == nullptr || *lpszGroup == '\0') {
        listBlockFileNames(candidates);
    } else {
        ReadIniKeyNames(lpszGroup, candidates, GetBlockFolder() + "block.def");
        CStringArray userNames;
        ReadIniKeyNames(lpszGroup, userNames, GetBlockFolder() + "UsrDefblock.def");
        candidates.Append(userNames);
    }
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
        if (ReadBlock(nullptr, candidates[i], TRUE, &code, nullptr, nullptr) == 1)
            arrNames.Add(candidates[i]);
    }
    return static_cast<int>(arrNames.GetSize());
}

StockInfoArray* GetFirstBlockStocks(LPCSTR lpszGroup, const CodeInfo& code) {
    static const auto firstBlockStocks = std::make_unique<StockInfoArray>();
    CStringArray names;
    if (FindBlocksContaining(code, names, lpszGroup) == 0)
        return nullptr;
    firstBlockStocks->RemoveAll();
    LoadBlockStocks(firstBlockStocks.get(), names[0]);
    return firstBlockStocks.get();
}
