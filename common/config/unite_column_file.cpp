#include "common/config/unite_column_file.h"

#include "common/config/archive_file.h"
#include "common/config/user_path.h"
#include "platform/base/archive.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <string>

CString UniteStockFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "UniteAnalyseStock.ini";
}

CString UniteColumnFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "UniteAnalyseColName.def";
}

std::optional<std::vector<UniteColData>> ReadUniteColumnFile(const BYTE* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > 0xFFFFFFFFu)
        return std::nullopt;
    std::vector<UniteColData> columns;
    bool refused = false;
    const BOOL read = LoadArchiveBytes(bytes, size, [&](CArchive& ar) {
        LONG count = 0;
        ar >> count;
        // Every column takes at least three bytes, so a count the bytes cannot hold is refused at once.
        if (count > 0 && static_cast<size_t>(count) > size / 3) {
            refused = true;
            return;
        }
        for (LONG i = 0; i < count; ++i) {
            UniteColData column;
            ar >> column.id >> column.caption;
            columns.push_back(std::move(column));
        }
    });
    if (!read || refused)
        return std::nullopt;
    return columns;
}

std::optional<std::vector<UniteColData>> LoadUniteColumnFile(LPCSTR path) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::NativePath(path), bytes))
        return std::nullopt;
    return ReadUniteColumnFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

bool WriteUniteColumnFile(LPCSTR path, const std::vector<std::unique_ptr<UniteColData>>& columns) {
    return SaveArchiveFile(path, [&columns](CArchive& ar) {
               ar << static_cast<LONG>(columns.size());
               for (const auto& column : columns)
                   ar << column->id << column->caption;
           }) != FALSE;
}
