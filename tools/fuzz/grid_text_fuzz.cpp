// Reads arbitrary bytes as a comma-separated grid text file, as a grid loads one the user saved.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/base/file_functions.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string native = "/tmp/grid_text_fuzz.txt";
    FILE* file = std::fopen(native.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CUOGridCtrl grid;
    grid.LoadGridText(platform::WindowsPathFromNative(native).c_str());
    return 0;
}
