// The account service's list of a user's information services, decoded and built into the left
// information page, its tree entries and the tables by name. Run it in a folder of its own: the
// page and the tree file are written into the current folder.
#include "lmr/frame/info_service_page.h"
#include "lmr/tables/account_service_records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AccountFieldMap fields;
    CString error;
    if (ParseAccountReply(fields, data, static_cast<DWORD>(size), error) == 0)
        BuildInfoPageFiles(fields, "", "", "fuzz_profile.ini");
    FreeAccountFields(fields);
    InfoServiceTable().clear();
    InfoGroupTable().clear();
    return 0;
}
