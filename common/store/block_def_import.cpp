/*
 * Splits one list of instrument codes into a file per block, following an INI definition whose
 * values are "start,count" ranges into the list. BlockDefImportThread copies its orders,
 * ImportBlockPair copies the definition and loads the codes, and ImportBlock then handles one key
 * at a time. The definition has to be copied before the blocks are written, because renamed blocks
 * are corrected in that copy.
 */
#include "common/store/block_def_import.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlockDataRecord = 12;
// Leads every block file that has a valid range, as the four bytes 78 03 00 00.
constexpr LONG kBlockFileMagic = 888;

// The first 8 bytes of every 12-byte record; false when the file cannot be read whole or its
// length is no multiple of the record.
bool ReadBlockCodeList(const CString& path, std::vector<CodeInfo>& codes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length % kBlockDataRecord != 0 || length > 0x7FFFFFFF)
        return false;
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return false;
    codes.resize(bytes.size() / kBlockDataRecord);
    for (size_t i = 0; i < codes.size(); ++i)
        std::memcpy(&codes[i], bytes.data() + i * kBlockDataRecord, sizeof(CodeInfo));
    return true;
}

// "start,count" with blanks allowed around both numbers; false unless there are exactly two parts.
bool ParseBlockRange(const CString& value, long& start, long& count) {
    const int comma = value.Find(',');
    // A missing comma or a second one refuses the value, so "4" and "1,2,3" are no ranges.
    if (comma < 0 || value.Find(',', comma + 1) >= 0)
        return false;
    CString first = value.Left(comma);
    CString second = value.Mid(comma + 1);
    first.Trim();
    second.Trim();
    // A part without leading digits counts as 0 and is not an error.
    start = std::strtol(first, nullptr, 10);
    count = std::strtol(second, nullptr, 10);
    return true;
}

// The block's codes as far as the list holds them; a negative start or count leaves the file empty.
void WriteBlockFile(CFile& file, const CString& value, const std::vector<CodeInfo>& codes) {
    long start = 0;
    long count = 0;
    // Returns before the leading number is written, so the file that the caller has just created
    // stays at zero bytes.
    if (!ParseBlockRange(value, start, count) || start < 0 || count < 0)
        return;
    file.Write(&kBlockFileMagic, sizeof(kBlockFileMagic));
    const long available = static_cast<long>(codes.size());
    // With 20 codes, "18,5" ends at min(20, 18 + 5) = 20 and writes codes 18 and 19. Cutting the
    // count to the list size first keeps the sum from overflowing. A start past the end writes the
    // leading number alone.
    const long end = start >= available ? start : std::min(available, start + std::min(count, available));
    for (long i = start; i < end; ++i)
        file.Write(&codes[static_cast<size_t>(i)], sizeof(CodeInfo));
}

void ImportBlock(const CString& section, const CString& key, const CString& definition,
                 const CString& blockFolder, const std::vector<CodeInfo>& codes) {
    CString value;
    ReadIniString(section, key, value, definition, "");
    if (value.IsEmpty())
        return;
    CString name = key;
    // Windows file names cannot hold a double quote.
    name.Replace('"', '\'');
    // The name becomes a file of the block folder: a name that would leave it stores nothing.
    if (!IsSafeFileName(name))
        return;
    // The key in the copied definition must match the file name, so the null value removes the old
    // key and the range is stored again under the new one. The source definition stays as it is.
    if (name != key) {
        const CString ownDefinition = blockFolder + "block.def";
        WriteIniString(section, key, nullptr, ownDefinition);
        WriteIniString(section, name, value, ownDefinition);
    }
    CString path;
    path.Format("%s%s.blk", static_cast<LPCSTR>(blockFolder), static_cast<LPCSTR>(name));
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return;
    WriteBlockFile(file, value, codes);
    file.Close();
}

int ImportBlockPair(const CString& definition, const CString& data, const CString& blockFolder) {
    if (_access(definition, 0) != 0 || _access(data, 0) != 0)
        return 0;
    CreateDirectories(blockFolder, TRUE);
    CStringArray sections;
    // Without a section name the call lists the sections themselves.
    if (!ReadIniKeyNames(nullptr, sections, definition))
        return 0;
    // FALSE lets the copy replace an earlier block.def. It happens before the codes are read, so a
    // bad data file leaves the new definition beside the old block files.
    if (!CopyFile(definition, blockFolder + "block.def", FALSE))
        return 0;
    std::vector<CodeInfo> codes;
    if (!ReadBlockCodeList(data, codes))
        return 0;
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        CStringArray keys;
        ReadIniKeyNames(sections[s], keys, definition);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k)
            ImportBlock(sections[s], keys[k], definition, blockFolder, codes);
    }
    return 1;
}

} // namespace

int BlockDefImportThread(BlockUpdateStart* start) {
    if (!start)
        return 0;
    const CString definition = start->definitionFile;
    const CString data = start->dataFile;
    const CString blockFolder = start->blockFolder;
    const HWND window = start->window;
    const UINT message = start->message;
    // Raised only after all fields are copied out; nothing below touches the start record again,
    // so it need not outlive this point.
    start->started.store(1);
    int result = 0;
    try {
        result = ImportBlockPair(definition, data, blockFolder);
    } catch (CException* e) {
        e->Delete();
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    if (result && window)
        SendMessage(window, message, 2, 0);
    return result;
}
