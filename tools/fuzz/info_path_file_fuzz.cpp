// The information settings file ("infopath.ini", which a quote server may send) as the information
// requests read it: the input is the file, then the provider is worked out from it and the key and
// item entries of an instrument are resolved into an address, a path and a cache folder.
#include <cstdint>
#include <cstring>

#include "common/config/info_index.h"
#include "common/config/info_provider.h"
#include "common/config/user_path.h"
#include "tools/fuzz/fuzz_program_folder.h"

namespace {

constexpr const char* kPatterns[] = {"%sF10资讯路径", "%s分时资讯路径", "%s报表资讯路径", "%s"};

CodeInfo FuzzCode(WORD market, const char* text) {
    CodeInfo code{};
    code.market = market;
    std::strncpy(code.code, text, sizeof code.code);
    return code;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("info_path_file_fuzz");
    const CString file = GetUserPath(kUserPathSettings, 0) + "infopath.ini";
    WriteFuzzInput(file, data, size);
    ResetInfoProvider();
    GetInfoProvider();
    const CodeInfo codes[] = {FuzzCode(0x1101, "600000"), FuzzCode(0x1203, "000001"), FuzzCode(0, "")};
    InfoIndex item{};
    std::strcpy(item.szTitle, "title");
    std::strcpy(item.szPath, "news\\item.htm");
    for (const CodeInfo& code : codes) {
        for (const char* pattern : kPatterns) {
            CString address, cache, type;
            ResolveInfoKeyPath(&code, pattern, &address, &cache, "", "", "infopath.ini", &type, nullptr);
            CString path;
            ResolveInfoItemPath(&code, &item, pattern, &path, &cache, "", "", "infopath.ini", &type, nullptr);
        }
    }
    ResetInfoProvider();
    return 0;
}
