#include "lmr/ui/saved_page_folder.h"

#include "common/config/user_path.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"
#include "platform/base/profile.h"

#include <string_view>

namespace {

constexpr int kSavedPageFolderKind = 5;
constexpr int kPageCommentBytes = 1024;

bool IsRefusedByte(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos ||
           static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

} // namespace

CString SavedPageFolder() {
    return GetUserPath(kSavedPageFolderKind, 0) + "UserDefine";
}

CString SavedPagePath(const CString& name, LPCSTR extension) {
    return SavedPageFolder() + "\\" + name + extension;
}

bool HasInvalidPageNameChar(const CString& name) {
    const std::string_view text(name.GetString(), static_cast<size_t>(name.GetLength()));
    if (!text.empty() && text.find_first_not_of('.') == std::string_view::npos)
        return true;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = platform::GbkCharLength(text, pos);
        if (length == 1 && IsRefusedByte(text[pos]))
            return true;
        pos += length;
    }
    return false;
}

std::vector<SavedPage> ListSavedPages() {
    std::vector<SavedPage> pages;
    CFileFind finder;
    BOOL more = finder.FindFile(SavedPageFolder() + "\\*.pgn");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        CString name = finder.GetFileName();
        name = name.Left(name.ReverseFind('.'));
        char comment[kPageCommentBytes] = {};
        ::GetPrivateProfileString("Property", "Comment", "", comment, kPageCommentBytes,
                                  SavedPagePath(name, ".ini"));
        pages.push_back({name, CString(comment)});
    }
    finder.Close();
    return pages;
}

void DeleteSavedPage(const CString& name) {
    ::DeleteFile(SavedPagePath(name, ".pgn"));
    ::DeleteFile(SavedPagePath(name, ".ini"));
}
