#include "lmr/tools/trading/order_line_file.h"

#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kOrderLineFolderKind = 40;

std::string ReadWhole(const CString& path) {
    std::ifstream in(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

CString OrderLineFilePath(const char* code) {
    const std::string text(code != nullptr ? code : "", code != nullptr ? strnlen(code, 6) : 0);
    return GetUserPath(kOrderLineFolderKind, 0) + text.c_str() + ".rorovozi";
}

bool ParseOrderLines(std::string_view bytes, std::vector<OrderLineRecord>* records) {
    records->clear();
    if (bytes.size() % sizeof(OrderLineRecord) != 0)
        return false;
    records->resize(bytes.size() / sizeof(OrderLineRecord));
    if (!bytes.empty())
        std::memcpy(records->data(), bytes.data(), bytes.size());
    return true;
}

std::vector<OrderLineRecord> ReadOrderLines(const char* code) {
    const CString path = OrderLineFilePath(code);
    std::vector<OrderLineRecord> records;
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return records;
    if (!ParseOrderLines(ReadWhole(path), &records)) {
        ::MoveFileEx(path, path + ".bad", MOVEFILE_REPLACE_EXISTING);
        return records;
    }
    std::erase_if(records, [](const OrderLineRecord& record) { return record.placed == 0; });
    return records;
}

bool RemoveOrderLine(const char* code, int32_t lineNumber) {
    const CString path = OrderLineFilePath(code);
    std::vector<OrderLineRecord> records = ReadOrderLines(code);
    std::erase_if(records, [&](const OrderLineRecord& record) { return record.lineNumber == lineNumber; });
    if (records.empty())
        return ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES || ::DeleteFile(path) != FALSE;
    const CString temporary = path + ".tmp";
    {
        std::ofstream out(platform::NativePath(static_cast<LPCSTR>(temporary)), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(OrderLineRecord)));
        if (!out)
            return false;
    }
    return ::MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
}
