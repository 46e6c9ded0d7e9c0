#include "lmr/frame/received_server_file.h"

#include "lmr/frame/received_answer_files.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"

#include <string>
#include <string_view>

namespace {

constexpr char kCodeListFile[] = "CodeListExtend.ini";
constexpr char kNameListFile[] = "DavudiRarEvir.ini";

// The list is written beside the old one and renamed over it, so a write that fails half-way leaves
// the list the user had.
void ReplaceCodeList(std::string_view bytes) {
    WriteReceivedFile(GetUserPath(kUserPathSettings, 0) + kCodeListFile, bytes);
}

// Each line that holds a '=' gives a name and the text up to the next '='.
void FillNameList(std::string_view text) {
    CDavudiRarEvir& names = GetPublicData()->m_davudiRarEvir;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            const std::string_view value = line.substr(equals + 1, line.find('=', equals + 1) - equals - 1);
            names.Set(CString(std::string(line.substr(0, equals)).c_str()),
                      CString(std::string(value).c_str()));
        }
        start = end + 2;
    }
}

} // namespace

void StoreReceivedServerFile(const ReceivedFileRecord* record) {
    if (record == nullptr || record->path == nullptr || record->length < 0 ||
        (record->data == nullptr && record->length > 0))
        return;
    const std::string_view path(record->path);
    const size_t separator = platform::LastPathSeparator(path);
    const CString name(
        std::string(separator == std::string_view::npos ? path : path.substr(separator + 1)).c_str());
    const std::string_view bytes(reinterpret_cast<const char*>(record->data),
                                 static_cast<size_t>(record->length));
    if (name.CompareNoCase(kCodeListFile) == 0)
        ReplaceCodeList(bytes);
    else if (name.CompareNoCase(kNameListFile) == 0)
        FillNameList(bytes);
}
