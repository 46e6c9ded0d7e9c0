// Loads an arbitrary key-settings file.
#include "lmr/chart/framework/key_manager.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/tmp/key_settings_fuzz_" + std::to_string(getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        // Closing flushes the buffered bytes, so the loader, which is given only the path, finds
        // the whole input.
        std::fclose(file);
        LoadSaveKeySettings(path.c_str(), 1);
        std::remove(path.c_str());
    }
    // Runs even when the file could not be opened.
    ClearKeySettings();
    return 0;
}
