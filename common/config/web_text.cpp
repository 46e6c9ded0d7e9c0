#include "common/config/web_text.h"

#include "platform/net/afxinet.h"

#include <memory>

CString HttpGetText(LPCSTR address) {
    CString text;
    try {
        CInternetSession session;
        std::unique_ptr<CStdioFile> page(session.OpenURL(
            address, 1, INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE | INTERNET_FLAG_TRANSFER_ASCII));
        CString line;
        while (page && page->ReadString(line))
            text += line;
    } catch (CInternetException* error) {
        error->Delete();
        return CString();
    }
    return text;
}
