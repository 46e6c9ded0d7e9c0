#include "lmr/tools/unite/unite_analysis_files.h"

#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kStockFileName[] = "UniteAnalyseStock.ini";
constexpr char kColumnFileName[] = "UniteAnalyseColName.def";
constexpr WORD kColumnsPerShare = 14;
// The longest type or code text a key gives; only its first six characters name the code.
constexpr DWORD kKeyBytes = 64;
constexpr int kCodeCharacters = 6;
constexpr char kShareLetters[CUniteLineData::kShares] = {'A', 'B', 'H'};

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
        share[i] = nullptr;
        if (type.IsEmpty() || code.IsEmpty())
            continue;
        type.Trim();
        code.Trim();
        code = code.Left(kCodeCharacters);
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
    return static_cast<CUniteLineData::Share>((id - kUniteFirstColumn) / kColumnsPerShare);
}

std::vector<UniteColData> BuiltInUniteColumns() {
    return {{11224, "A股名称"}, {11225, "A股价"}, {11228, "A比例"},   {11238, "B股名称"},
            {11239, "B股价"},   {11242, "B比例"}, {11252, "H股名称"}, {11253, "H股价"},
            {11256, "H比例"},   {11265, "A/B"},   {11266, "A/H"},     {11267, "总股本"}};
}

CString UniteStockFilePath() {
    return GetUserPath(kUserPathSettings, 0) + kStockFileName;
}

CString UniteColumnFilePath() {
    return GetUserPath(kUserPathSettings, 0) + kColumnFileName;
}

std::optional<std::vector<UniteColData>> ReadUniteColumnFile(const BYTE* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > 0xFFFFFFFFu)
        return std::nullopt;
    std::vector<BYTE> copy(bytes, bytes + size);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    std::vector<UniteColData> columns;
    try {
        LONG count = 0;
        ar >> count;
        // Every column takes at least three bytes, so a count the bytes cannot hold is refused at once.
        if (count > 0 && static_cast<size_t>(count) > size / 3) {
            ar.Abort();
            return std::nullopt;
        }
        for (LONG i = 0; i < count; ++i) {
            UniteColData column;
            ar >> column.id >> column.caption;
            columns.push_back(std::move(column));
        }
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
        return std::nullopt;
    }
    ar.Close();
    return columns;
}

bool WriteUniteColumnFile(LPCSTR path, const std::vector<std::unique_ptr<UniteColData>>& columns) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<LONG>(columns.size());
        for (const auto& column : columns)
            ar << column->id << column->caption;
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    file.Close();
    return true;
}
