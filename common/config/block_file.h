#pragma once
// Block (sector) files: a named list of instrument keys kept as "<name>.blk" in the block folder.
// This is the one reader and writer of these files; the settings service, the formula library's
// stock picking and the local answers all go through it. Files are read whole and replaced by an
// atomic rename, so a reader on another thread never sees half a file.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/global_memory.h"
#include "platform/base/win_types.h"

#include <string_view>
#include <vector>

// The header of a current block file, followed by 8-byte keys.
constexpr int kBlockFileHeader = 888;
// The block that receives stock-picking results; never listed as a block holding an instrument.
inline constexpr char kPickedStocksBlock[] = "条件选股";

enum class BlockFileFormat {
    Unknown,
    Current,  // 888, then 8-byte keys
    Wide,     // 1974, then 44-byte records whose first 8 bytes are the key
    SelfText, // "SELF" text, one "MARKET.CODE=display text" line per instrument
    Legacy12, // 165 or 911, then 12-byte records holding the code at offset 2
};

// The record of one instrument in the wide layout.
constexpr int kWideBlockRecordSize = 44;

struct BlockFileEntry {
    CodeInfo code{};
    // The display text of a "SELF" line (after its first "="); empty otherwise.
    CString displayText;
    // The whole record of the wide layout (it starts with the key); zero otherwise.
    BYTE wideRecord[kWideBlockRecordSize] = {};
};

struct ParsedBlockFile {
    BlockFileFormat format = BlockFileFormat::Unknown;
    // In block order. For Legacy12 the market words are 0 (the code is to be looked up anywhere).
    std::vector<BlockFileEntry> entries;
};

// Never reads past the bytes given: a trailing partial record is ignored, a wide file whose length
// is not 4 plus a non-zero multiple of 44 is Unknown.
ParsedBlockFile ParseBlockFile(std::string_view bytes);

// The block folder ("Block\" under the program folder).
CString GetBlockFolder();
// The trimmed name, or empty when it is empty after trimming or cannot stay one file name.
CString CleanBlockName(LPCSTR lpszName);
// The block's file path, or empty for a refused name.
CString GetBlockFilePath(LPCSTR lpszName);

// The whole file; false when it cannot be read.
bool ReadBlockFileBytes(LPCSTR lpszPath, std::string& bytes);
// Reads and parses the block; legacy 12-byte files are converted to the current layout when every
// code resolves in the code tables (otherwise they are left as they are and only the resolved codes
// are returned). Unknown for a refused name or a missing, empty or unreadable file.
ParsedBlockFile LoadBlockFile(LPCSTR lpszName);
// Replaces the block's file by the header and the keys in order, through a temporary file.
bool WriteBlockFile(LPCSTR lpszName, const std::vector<CodeInfo>& codes);
// Creates the block's file empty (length 0), replacing what it held.
bool CreateEmptyBlockFile(LPCSTR lpszName);

enum class BlockAppendResult { Appended, Missing, Refused };
// Appends the keys the block does not hold yet (all 8 bytes compared), in order and once each,
// reading and writing the file once. A missing file is created only with bCreate; a file of fewer
// than 4 bytes starts anew with the header; a file of another layout is refused.
BlockAppendResult AppendBlockCodes(LPCSTR lpszName, const std::vector<CodeInfo>& codes, bool bCreate);

// The block's bytes without the keys given (all 8 bytes compared), the others kept in order in the
// current layout, including keys the code tables do not know. False, the bytes left alone, for a file
// of no known layout and for the legacy layout, whose keys carry no market.
bool RemoveBlockCodes(std::string& bytes, const std::vector<CodeInfo>& removed);
// Takes the keys out of the block's file in one locked rewrite; false for a refused name, a missing
// file or a layout RemoveBlockCodes refuses.
bool RemoveBlockFileCodes(LPCSTR lpszName, const std::vector<CodeInfo>& removed);

using StockInfoArray = CArray<StockUserInfo*, StockUserInfo*>;

// One handle of movable, zero-initialised global memory carrying raw block contents.
class GlobalBuffer {
public:
    GlobalBuffer() = default;
    GlobalBuffer(const GlobalBuffer&) = delete;
    GlobalBuffer& operator=(const GlobalBuffer&) = delete;
    ~GlobalBuffer() { Free(); }
    // Frees what it held, then allocates and locks a new block; null for 0 or fewer bytes.
    void* Alloc(int nBytes);
    void Free();
    void* GetData() const { return m_pData; }

private:
    HGLOBAL m_hMemory = nullptr;
    void* m_pData = nullptr;
};

// The block's keys (current layout only) copied into the buffer; the number of keys, 0 on failure.
int ReadBlockCodes(GlobalBuffer& buffer, LPCSTR lpszName);
// Appends the known instruments of the block to the array (when given); their number.
int LoadBlockStocks(StockInfoArray* pStocks, LPCSTR lpszName);
// Find-only: 1 when the block holds the key (all 8 bytes), else 0. Otherwise lists the block: known
// instruments go to the array, their names to the name list and their codes to the code list;
// unknown ones only to the code list (and count only when it is given).
int ReadBlock(StockInfoArray* pStocks, LPCSTR lpszName, BOOL bFindOnly, const CodeInfo* pCode,
              CStringArray* pNames, CStringArray* pCodes);
// The blocks holding the instrument: every block file but the stock-picking one, or with a group
// the keys of that section of "block.def" then "UsrDefblock.def". The number of names found.
int FindBlocksContaining(const CodeInfo& code, CStringArray& arrNames, LPCSTR lpszGroup);
// The process-wide list refilled with the first block holding the instrument; null when none does.
StockInfoArray* GetFirstBlockStocks(LPCSTR lpszGroup, const CodeInfo& code);
