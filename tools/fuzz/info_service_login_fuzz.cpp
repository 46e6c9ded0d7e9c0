// The information service's login answer as the page frame hands it on (0x0D04 around the framed
// user-login table), and a page address naming a file to download, both outside bytes.
#include "lmr/account/account_login_state.h"
#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/info_service_login.h"
#include "lmr/chart/framework/login_account.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ApplyInfoServiceLogin(data, size);
    CurrentAccountLogin() = AccountLoginState{};
    ClearLoginAccount();
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    AttachmentAddress address;
    ParseAttachmentAddress(text, address);
    CString number;
    CString name;
    FindInfoServiceGrade(text, number, name);
    return 0;
}
