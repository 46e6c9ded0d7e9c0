// Reads an arbitrary value of the application profile's outside-program section as an entry, as the
// tools menu and the pages do.
#include "lmr/settings/external_programs.h"

#include "common/config/marvane_app.h"

#include <cstdint>
#include <string>

namespace {
// The profile as the fuzzer fills it: every key holds the input.
class FuzzProfile : public IMarvaneApp {
public:
    CString GetProfileString(LPCTSTR, LPCTSTR, LPCTSTR) override { return value; }
    BOOL WriteProfileString(LPCTSTR, LPCTSTR, LPCTSTR) override { return FALSE; }
    void SetProfileFile(LPCTSTR) override {}
    CString value;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProfile profile;
    SetMarvaneApp(&profile);
    profile.value = std::string(reinterpret_cast<const char*>(data), size).c_str();
    ExternalProgramEntry entry;
    ReadExternalProgramById(28902, &entry);
    entry.startFolder.Empty();
    entry.Normalize();
    (void)entry.IsUsable();
    return 0;
}
