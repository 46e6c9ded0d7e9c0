#include "formix/picking/pick_result_blocks.h"

#include "common/stock/stock_user_info.h"

#include "platform/base/file.h"

namespace {

constexpr int kBlockFileMark = 888;
constexpr int kLongestBlockName = 64;

bool WriteOneResultBlock(const CString& path, const CArray<StockUserInfo*, StockUserInfo*>& picked) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    try {
        file.Write(&kBlockFileMark, sizeof(kBlockFileMark));
        for (INT_PTR i = 0; i < picked.GetSize(); ++i)
            file.Write(&picked[i]->code, sizeof(picked[i]->code));
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
    }
    file.Abort();
    return false;
}

} // namespace

bool IsPlainBlockName(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > kLongestBlockName || name.Find("..") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The second byte of a two-byte character may look like a backslash; it is no separator.
        if (c >= 0x81) {
            if (i + 1 >= name.GetLength())
                return false;
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return false;
    }
    return true;
}

int WritePickResultBlocks(const CString& folder, const CString& runName,
                          const CArray<StockUserInfo*, StockUserInfo*>& picked) {
    int written = WriteOneResultBlock(folder + kPickResultBlock + ".blk", picked) ? 1 : 0;
    if (IsPlainBlockName(runName) && WriteOneResultBlock(folder + runName + ".blk", picked))
        ++written;
    return written;
}
