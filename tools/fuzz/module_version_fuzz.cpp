// Reads the version record of an arbitrary module file.
#include "common/controls/module_version.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/tmp/module_version_fuzz_" + std::to_string(getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        ModuleVersionRecord record{};
        ReadModuleVersionRecord(path.c_str(), record);
        std::remove(path.c_str());
    }
    return 0;
}
