/*
 * Moves whole bar files between disk and memory as raw StockDay records, with no header. File
 * errors end as a false result and do not reach the caller as exceptions.
 */
#include "common/store/bar_file.h"

#include "platform/base/exception.h"
#include "platform/base/file.h"

namespace {

// Larger files are not bar files of one instrument.
constexpr ULONGLONG kMaxBarFileSize = 0x7FFFFFFF;

} // namespace

bool ReadBarFile(const CString& path, std::vector<StockDay>& bars) {
    bars.clear();
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return false;
        const ULONGLONG length = file.GetLength();
        // A file of 100 bytes is refused, being two and a half records; an empty one passes and
        // gives true with no bars. The upper limit keeps the length within the UINT that Read
        // takes.
        if (length % sizeof(StockDay) != 0 || length > kMaxBarFileSize)
            return false;
        bars.resize(static_cast<size_t>(length / sizeof(StockDay)));
        if (file.Read(bars.data(), static_cast<UINT>(length)) != length) {
            bars.clear();
            return false;
        }
        return true;
    } catch (CException* e) {
        e->Delete();
        bars.clear();
        return false;
    }
}

bool WriteBarFile(const CString& path, const StockDay* bars, int count) {
    // Null bars are allowed with a count of 0, which writes an empty file.
    if (path.IsEmpty() || count < 0 || (count > 0 && !bars))
        return false;
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary);
        file.Write(bars, static_cast<UINT>(count * sizeof(StockDay)));
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}
