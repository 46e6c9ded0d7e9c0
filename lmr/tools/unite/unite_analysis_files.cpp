/*
 * Reads the shares of one company from a section of a profile file and tells which share a column
 * id belongs to. Load takes a type and a code for each share through ReadKey, builds a CodeInfo
 * key from them and keeps the record the lookup gives. UniteShareOfColumn returns an index that
 * fits the same share array.
 */
#include "lmr/tools/unite/unite_analysis_files.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kColumnsPerShare = 14;
// The longest type or code text a key gives; only its first six characters name the code.
constexpr DWORD kKeyBytes = 64;
constexpr int kCodeCharacters = 6;
constexpr char kShareLetters[CUniteLineData::kShares] = {'A', 'B', 'H'};

// Builds keys such as "A-Type" or "H-Code"; a key that is missing reads as an empty string.
CString ReadKey(LPCSTR path, LPCSTR section, char letter, LPCSTR kind) {
    char text[kKeyBytes] = "";
    CString key;
    key.Format("%c-%s", letter, kind);
    ::GetPrivateProfileString(section, key, "", text, kKeyBytes, path);
    return text;
}

} // namespace

int CUniteLineData::Load(LPCSTR path, LPCSTR section) {
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(CString("文件") + path + "不存在!", MB_OK);
        return 0;
    }
    int named = 0;
    for (int i = 0; i < kShares; ++i) {
        CString type = ReadKey(path, section, kShareLetters[i], "Type");
        CString code = ReadKey(path, section, kShareLetters[i], "Code");
        // Cleared before the checks, so that loading another section leaves no record of the
        // earlier company.
        share[i] = nullptr;
        if (type.IsEmpty() || code.IsEmpty())
            continue;
        type.Trim();
        code.Trim();
        code = code.Left(kCodeCharacters);
        // Zeroed first, because the copy below brings no terminator and the code may be shorter
        // than six characters.
        CodeInfo key{};
        key.market = static_cast<WORD>(std::strtol(type, nullptr, 10));
        std::memcpy(key.code, code.GetString(), static_cast<size_t>(code.GetLength()));
        // A code the stock tables do not know shows as their default record.
        share[i] = GetStockUserInfo(&key, TRUE);
        ++named;
    }
    return named > 0 ? 1 : 0;
}

CUniteLineData::Share UniteShareOfColumn(WORD id) {
    if (id < kUniteFirstColumn || id >= kUniteAfterShareColumns)
        return CUniteLineData::kShares;
    // Each share has a block of 14 ids: an id 15 past kUniteFirstColumn gives 15 / 14 = 1, which
    // is kB.
    return static_cast<CUniteLineData::Share>((id - kUniteFirstColumn) / kColumnsPerShare);
}

std::vector<UniteColData> BuiltInUniteColumns() {
    return {{11224, "A股名称"}, {11225, "A股价"}, {11228, "A比例"},   {11238, "B股名称"},
            {11239, "B股价"},   {11242, "B比例"}, {11252, "H股名称"}, {11253, "H股价"},
            {11256, "H比例"},   {11265, "A/B"},   {11266, "A/H"},     {11267, "总股本"}};
}
