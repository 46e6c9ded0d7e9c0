// Reads arbitrary bytes as the user-edited list column file and as the colour scheme file: a list's
// registered columns loaded from the file's section and saved back, and the scheme's colours read
// and written back as every new list does.
#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_column_manager.h"
#include "fuzz_program_folder.h"
#include "platform/base/file_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("gfx_list_settings_fuzz");
        GetUserPath(kUserPathSettings, 0);
        const CString trading = GetAppPath() + "Rorovozi\\";
        CreateDirectory(trading, nullptr);
        CreateDirectory(trading + "FaceDir", nullptr);
    });
    CGfxColumnManager columns;
    WriteFuzzInput(columns.FilePath(), data, size);
    for (int id = 0; id < 6; ++id)
        columns.AddColumn(id, "列", nullptr, 0, 60, 0x0020, -1, nullptr);
    columns.LoadColumns("测试列表");
    columns.SaveColumns("测试列表");
    CColorManager& colors = GetColorManager();
    WriteFuzzInput(colors.GetSchemeFile(), data, size);
    colors.LoadColors();
    return 0;
}
