#include "common/store/finance_history_install.h"

#include "common/config/file_name_check.h"
#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "common/store/field_values.h"
#include "common/store/finance_history_file.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kFinanceValueCount = 118;
constexpr int kFinanceValuesAt = 14;
constexpr int kFinanceStampAt = 10;
constexpr int kFinanceDateAt = 6;
constexpr float kFinanceNearZero = 0.0005f;
// Records read from the source at a time.
constexpr int kFinanceReadBatch = 1024;

// A whole record, of the source or of a stock's file.
BoundedBytes FinanceRecord(const BYTE* record) {
    return BoundedBytes(record, kFinanceHistoryRecordSize);
}

bool HasFinanceValues(const BoundedBytes& record) {
    for (int i = 0; i < kFinanceValueCount; ++i) {
        if (!(std::fabs(record.Field<float>(kFinanceValuesAt + i * 4)) <= kFinanceNearZero))
            return true;
    }
    return false;
}

CString WithoutTrailingSlash(CString folder) {
    folder.TrimRight("\\/");
    return folder;
}

// The folder the history is kept in, and the one an installation fills beside it.
CString FinanceHistoryFolder() {
    return GetFinanceHistoryPath(nullptr);
}

CString FinanceStagingFolder() {
    return WithoutTrailingSlash(FinanceHistoryFolder()) + ".new\\";
}

void DiscardFinanceStaging(FinanceFileCache& cache) {
    cache.files.clear();
    CUOTools::DeleteDirectoryTree(WithoutTrailingSlash(cache.folder));
}

// The installed folder takes the place of the old one, and the profile the largest stamp.
bool CommitFinanceStaging(FinanceFileCache& cache) {
    if (!CloseFinanceFiles(cache))
        return false;
    const CString target = WithoutTrailingSlash(FinanceHistoryFolder());
    CUOTools::DeleteDirectoryTree(target);
    if (!MoveFile(WithoutTrailingSlash(cache.folder), target))
        return false;
    if (IMarvaneApp* app = GetMarvaneApp()) {
        CString stamp;
        stamp.Format("%d", cache.largestStamp);
        app->WriteProfileString("LastUpdated", "hisfinance.dat", stamp);
    }
    return true;
}

CString FinanceInstallText(LPCSTR format, int count) {
    CString text;
    text.Format(format, count, static_cast<LPCSTR>(FinanceHistoryFolder()));
    return text;
}

} // namespace

std::vector<BYTE>* OpenFinanceFile(FinanceFileCache& cache, const CString& code) {
    if (!IsSafeFileName(code))
        return nullptr;
    return &cache.files[std::string(static_cast<LPCSTR>(code))];
}

int InstallFinanceRecords(FinanceFileCache& cache, const BYTE* records, int count) {
    for (int i = 0; records && i < count; ++i) {
        const BYTE* record = records + static_cast<size_t>(i) * kFinanceHistoryRecordSize;
        const auto* text = reinterpret_cast<const char*>(record);
        const CString code = FixedFieldText(text, 6);
        std::vector<BYTE>* file = code.IsEmpty() ? nullptr : OpenFinanceFile(cache, code);
        const BoundedBytes fields = FinanceRecord(record);
        if (!file || !HasFinanceValues(fields))
            continue;
        const LONG stamp = fields.Field<LONG>(kFinanceStampAt);
        size_t at = file->size();
        if (!file->empty()) {
            const BoundedBytes last = FinanceRecord(file->data() + file->size() - kFinanceHistoryRecordSize);
            if (last.Field<LONG>(kFinanceDateAt) == fields.Field<LONG>(kFinanceDateAt)) {
                if (last.Field<LONG>(kFinanceStampAt) >= stamp)
                    continue;
                at -= kFinanceHistoryRecordSize;
            }
        }
        file->resize(at + kFinanceHistoryRecordSize);
        std::memcpy(file->data() + at, record, kFinanceHistoryRecordSize);
        cache.largestStamp = std::max(cache.largestStamp, stamp);
    }
    return 1;
}

int CloseFinanceFiles(FinanceFileCache& cache) {
    int result = 1;
    for (const auto& [code, bytes] : cache.files) {
        CFile file;
        if (!file.Open(cache.folder + code.c_str() + ".dat",
                       CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            result = 0;
            continue;
        }
        try {
            if (!bytes.empty())
                file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            file.Close();
        } catch (CException* e) {
            e->Delete();
            result = 0;
        }
    }
    cache.files.clear();
    return result;
}

CString InstallFinanceHistoryFile(const CString& sourcePath, HWND window,
                                  const InstallContinueFlag* keepGoing) {
    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return "无法打开指定的文件，请确定文件是否存在或是否有足够的访问权限！";
    FinanceFileCache cache;
    try {
        BYTE header[kFinanceInstallHeader] = {};
        source.Read(header, sizeof(header));
        const BoundedBytes fields(header, sizeof(header));
        const LONG type = fields.Field<LONG>(0);
        const LONG version = fields.Field<LONG>(12);
        if (type != kFinanceInstallFileType && version != kFinanceInstallVersion) {
            CString text;
            text.Format("试图安装错误类型(或版本)的数据文件,\t\t\t\t\t\t\t\t  失败!\r\n文件类型:%d 版本:%d",
                        type, version);
            return text;
        }
        const ULONGLONG length = source.GetLength();
        const ULONGLONG available = length > kFinanceInstallHeader ? length - kFinanceInstallHeader : 0;
        if (available < kFinanceHistoryRecordSize)
            return "试图安装没有数据的文件,失败!";
        const ULONGLONG records = std::min<ULONGLONG>(available / kFinanceHistoryRecordSize,
                                                      0x7FFFFFFF / kFinanceHistoryRecordSize);
        const LONG total = static_cast<LONG>(records * kFinanceHistoryRecordSize);
        cache.folder = FinanceStagingFolder();
        DiscardFinanceStaging(cache);
        CreateDirectories(cache.folder, TRUE);
        std::vector<BYTE> batch(static_cast<size_t>(kFinanceReadBatch) * kFinanceHistoryRecordSize);
        int installed = 0;
        while (installed < static_cast<int>(records)) {
            const int n = std::min(kFinanceReadBatch, static_cast<int>(records) - installed);
            const UINT size = static_cast<UINT>(n) * kFinanceHistoryRecordSize;
            if (source.Read(batch.data(), size) != size)
                AfxThrowFileException(CFileException::endOfFile, -1, sourcePath);
            for (int i = 0; i < n; ++i) {
                SendInstallProgress(window, kInstallWorking, total, installed * kFinanceHistoryRecordSize,
                                    sourcePath);
                if (!InstallMayGoOn(keepGoing)) {
                    if (installed > 0 && CommitFinanceStaging(cache))
                        return FinanceInstallText(
                            "被用户强制终止,但已成功安装了%d个数据,请到%s查看安装结果\r\n\r\n", installed);
                    DiscardFinanceStaging(cache);
                    return "被用户强制终止, 没有安装任何数据!";
                }
                InstallFinanceRecords(cache,
                                      batch.data() + static_cast<size_t>(i) * kFinanceHistoryRecordSize, 1);
                ++installed;
            }
        }
        if (!CommitFinanceStaging(cache)) {
            DiscardFinanceStaging(cache);
            return "安装失败！";
        }
        source.Close();
        SendInstallProgress(window, kInstallWorking, total, total, sourcePath);
        return FinanceInstallText("成功安装了%d个数据,请到%s查看安装结果", installed);
    } catch (CException* e) {
        e->Delete();
        DiscardFinanceStaging(cache);
        return "安装失败！";
    }
}
