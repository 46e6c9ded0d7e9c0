// The HTML dialog's side of its pages' requests: the server answers them with files, which the
// frame hands to the dialog as the window that asked.
#include "lmr/frame/page_replies.h"
#include "lmr/info/web/page_reply_entries.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/info/web/uo_html_view.h"

#include "common/config/file_name_check.h"
#include "common/config/unique_file_name.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"

#include <fstream>

namespace {
constexpr int kSelfTempFolderKind = 7;

// The path of an answer's file under the program folder, written there relative to it or whole;
// empty when the name leads elsewhere, or names a library or a page, which a server never plants.
CString ProgramFilePath(const CString& name) {
    const CString folder = GetAppPath();
    CString relative = name;
    if (name.GetLength() > folder.GetLength() && name.Left(folder.GetLength()).CompareNoCase(folder) == 0)
        relative = name.Mid(folder.GetLength());
    if (!IsPathBelowFolder(relative) || IsLibraryOrPageName(relative))
        return CString();
    return folder + relative;
}

// Creates or empties the file and writes the entry's bytes; false when it cannot be written.
bool WriteReplyFile(const CString& path, const PageReplyEntry& entry) {
    std::ofstream file(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary | std::ios::trunc);
    return file &&
           file.write(reinterpret_cast<const char*>(entry.data), static_cast<std::streamsize>(entry.length));
}
} // namespace

LRESULT CUOHtmlDlg::OnDownloadDataOther(WPARAM, LPARAM lParam) {
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    int length = 0;
    const BYTE* packet =
        record != nullptr && record->dwType == kPageReplyNotify ? WholePacketOf(record, &length) : nullptr;
    if (packet == nullptr || length <= 0)
        return 0;
    const std::optional<PageReplyFiles> files = ReadPageReplyFiles(packet, static_cast<size_t>(length));
    if (!files)
        return 0;
    if (files->kind == kPageReplyProgramFiles) {
        for (const PageReplyEntry& entry : files->entries)
            if (const CString path = ProgramFilePath(entry.name); !path.IsEmpty())
                WriteReplyFile(path, entry);
    } else if (files->kind == kPageReplyShownFiles) {
        ShowReplyFiles(files->entries);
    }
    return 0;
}

void CUOHtmlDlg::ShowReplyFiles(const std::vector<PageReplyEntry>& entries) {
    const CString folder = GetUserPath(kSelfTempFolderKind, 0);
    CString first;
    for (const PageReplyEntry& entry : entries) {
        const CString name = MakeUniqueFileName(entry.name, folder);
        const bool written = !name.IsEmpty() && WriteReplyFile(folder + name, entry);
        if (&entry == &entries.front() && written)
            first = folder + name;
    }
    if (!first.IsEmpty() && m_pView != nullptr)
        m_pView->Navigate2(first);
}
