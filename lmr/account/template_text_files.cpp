#include "lmr/account/template_text_files.h"

#include "lmr/account/pym_grid_data.h"

#include "platform/base/native_path.h"

#include <fstream>
#include <iterator>

namespace {

bool IsCommentLine(const CString& line) {
    static constexpr char kFullWidthSemicolon[] = "；";
    return (!line.IsEmpty() && line[0] == ';') || line.Left(2) == kFullWidthSemicolon;
}

} // namespace

bool ReadFileBytes(std::vector<BYTE>& bytes, const CString& path) {
    bytes.clear();
    if (path.IsEmpty())
        return false;
    // Reading needs no more than read access; the file may be read-only or shared.
    std::ifstream file(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

int ReadTemplateLines(CStringArray& lines, const CString& path, const CString& defaultText) {
    lines.RemoveAll();
    std::vector<BYTE> bytes;
    if (ReadFileBytes(bytes, path)) {
        const CString text(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
        CStringArray all;
        CPymGridData::SplitFields(text, all, "\r\n");
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
            if (!IsCommentLine(all[i]))
                lines.Add(all[i]);
        return lines.IsEmpty() ? 0 : 1;
    }
    if (!defaultText.IsEmpty()) {
        std::ofstream file(platform::NativePath(static_cast<LPCSTR>(path)),
                           std::ios::binary | std::ios::trunc);
        file.write(defaultText, defaultText.GetLength());
    }
    return 0;
}
