#include "common/store/info_index_file.h"

#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/store/local_data_path.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"

#include <cstring>

namespace {

constexpr int kMemoFolderKind = 13;
constexpr size_t kSubRecordEnds[] = {133 + 30, 164 + 30};

} // namespace

ZovInfoIndex::ZovInfoIndex() {
    std::memset(bytes, 0, sizeof(bytes));
    for (size_t end : kSubRecordEnds)
        bytes[end] = 255;
}

int LoadInfoIndexFile(const CodeInfo* code, ZovInfoIndexArray& records) {
    const CString text = CodeInfoToText(code).Trim();
    if (text.IsEmpty() || !IsSafeFileCode(text))
        return 0;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records.GetAt(i);
    records.RemoveAll();
    const CString path = GetUserPath(kMemoFolderKind, 0) + text + "\\" + text + ".idx";
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return 0;
        const ULONGLONG count = file.GetLength() / sizeof(ZovInfoIndex);
        for (ULONGLONG i = 0; i < count; ++i) {
            auto* record = new ZovInfoIndex;
            if (file.Read(record->bytes, sizeof(record->bytes)) != sizeof(record->bytes)) {
                delete record;
                continue;
            }
            records.Add(record);
        }
    } catch (CException* e) {
        e->Delete();
    }
    return static_cast<int>(records.GetSize());
}
