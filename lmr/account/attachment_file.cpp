/*
 * Stores attachment bytes in a new temporary file, then opens it or tells the user which folder
 * holds it. SaveAttachmentToTempFile runs the steps in order: it refuses program extensions before
 * anything is written, has the file written, and picks the follow-up from the viewable list. An
 * empty path means that no file was kept; after success the file stays on disk.
 */
#include "lmr/account/attachment_file.h"

#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kViewable[] = {".txt",  ".htm", ".html", ".pdf", ".doc", ".docx", ".xls",
                                     ".xlsx", ".jpg", ".jpeg", ".png", ".gif", ".bmp"};

// An extension is kept only when it is one plain suffix: a dot and letters or digits.
bool IsPlainExtension(const CString& extension) {
    // The length includes the dot, so 1 to 15 characters may follow it. ".pdf" passes; "." is too
    // short and ".tar.gz" fails at its second dot.
    if (extension.GetLength() < 2 || extension.GetLength() > 16 || extension[0] != '.')
        return false;
    for (int i = 1; i < extension.GetLength(); ++i) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const unsigned char c = static_cast<unsigned char>(extension[i]);
        if (!isalnum(c))
            return false;
    }
    return true;
}

} // namespace

bool IsProgramExtension(const CString& extension) {
    return extension.CompareNoCase(".exe") == 0 || extension.CompareNoCase(".com") == 0 ||
           extension.CompareNoCase(".bat") == 0;
}

bool IsViewableAttachment(const CString& extension) {
    for (const char* viewable : kViewable)
        if (extension.CompareNoCase(viewable) == 0)
            return true;
    return false;
}

CString WriteAttachmentToTempFile(const BYTE* data, size_t length, const CString& extension) {
    char folder[MAX_PATH] = {};
    if (GetTempPath(sizeof(folder), folder) == 0)
        return CString();
    const CString suffix = IsPlainExtension(extension) ? extension : CString();
    // The name is made and the file created in one step, readable by the user alone.
    std::string pattern = platform::NativePath(folder) + "attachXXXXXX" + suffix.GetString();
    // mkstemps replaces the six X's inside pattern, which afterwards holds the real name. It needs
    // the suffix length, 4 for ".pdf", to find them.
    const int descriptor = mkstemps(pattern.data(), suffix.GetLength());
    if (descriptor < 0)
        return CString();
    size_t written = 0;
    while (written < length) {
        // write may take fewer bytes than asked, so the loop continues from the bytes already
        // stored. With length 0 it never runs and an empty file is the valid result.
        const ssize_t step = write(descriptor, data + written, length - written);
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    close(descriptor);
    if (written < length) {
        // A partly written file is removed, so a returned path always names a complete one.
        unlink(pattern.c_str());
        return CString();
    }
    return CString(platform::WindowsPathFromNative(pattern).c_str());
}

CString SaveAttachmentToTempFile(const BYTE* data, size_t length, const CString& extension, HWND owner) {
    if (IsProgramExtension(extension))
        return CString();
    const CString path = WriteAttachmentToTempFile(data, length, extension);
    if (path.IsEmpty())
        return path;
    if (IsViewableAttachment(extension)) {
        ::ShellExecute(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    } else {
        // Adding 1 keeps the closing backslash of the folder in the message.
        const int slash = path.ReverseFind('\\');
        ::MessageBox(owner, "附件已保存在：" + path.Left(slash + 1), "附件", MB_OK | MB_ICONINFORMATION);
    }
    return path;
}
