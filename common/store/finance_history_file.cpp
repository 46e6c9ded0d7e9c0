#include "common/store/finance_history_file.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/store/field_values.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <string>

CString GetFinanceHistoryPath(LPCSTR code) {
    CString path = GetUserPath(kUserPathFinancialData, 0);
    if (code != nullptr && *code != '\0')
        path += CString(code) + ".dat";
    return path;
}

bool LoadFinanceHistory(LPCSTR code, std::vector<BYTE>& bytes) {
    bytes.clear();
    if (!IsSafeFileName(code))
        return false;
    CString fileCode(code);
    // The 003 codes share the records of the 600 codes they were issued beside.
    if (fileCode.Left(3) == "003") {
        fileCode.SetAt(0, '6');
        fileCode.SetAt(2, '0');
    }
    std::string content;
    if (!platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(GetFinanceHistoryPath(fileCode))),
                                 content) ||
        content.empty() || content.size() % kFinanceHistoryRecordSize != 0)
        return false;
    bytes.assign(content.begin(), content.end());
    // The records come back in report-date order, whatever order they were installed in.
    FinanceHistory view;
    view.records = reinterpret_cast<FinanceHistoryRecord*>(bytes.data());
    view.byteLength = static_cast<LONG>(bytes.size());
    SortFinanceByDate(&view);
    return true;
}
