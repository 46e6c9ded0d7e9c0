#include "lmr/account/shell_open_command.h"

#include "platform/base/cstring.h"
#include "platform/base/desktop_applications.h"
#include "platform/base/gbk.h"

int HasShellOpenCommand(LPCSTR name) {
    CString extension(name != nullptr ? name : "");
    if (extension.IsEmpty())
        return 0;
    if (extension[0] != '.') {
        const int dot = extension.ReverseFind('.');
        if (dot < 0)
            return 0;
        extension = extension.Mid(dot);
    }
    return platform::HasDesktopApplicationFor(platform::GbkToUtf8(static_cast<LPCSTR>(extension))) ? 1 : 0;
}
