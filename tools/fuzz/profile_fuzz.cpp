// Settings files: the input is written as an INI file and read back through the profile functions
// (section names, a whole section, one value).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("profile_fuzz_" + std::to_string(getpid()) + ".ini")).string();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    char names[4096];
    GetPrivateProfileSectionNames(names, sizeof(names), path.c_str());
    const char* first = names[0] ? names : "a";
    char section[4096];
    GetPrivateProfileSection(first, section, sizeof(section), path.c_str());
    char value[256];
    const char* key = section[0] ? section : "k";
    std::string keyName(key, std::string(key).find('=') == std::string::npos ? std::string(key).size()
                                                                                 : std::string(key).find('='));
    GetPrivateProfileString(first, keyName.c_str(), "", value, sizeof(value), path.c_str());
    return 0;
}
