// The skin pictures of a self-drawn tool bar button: the input as every picture the button reads,
// in both skins, then the button built from a line and painted in the skin look.
#include "lmr/ui/self_button.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"

#include <cstdint>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("self_bmp_fuzz");
    static const bool folders = [] {
        const std::string program = platform::NativePath(static_cast<LPCSTR>(GetAppPath()));
        platform::SetProgramFolderOverride(program);
        for (const char* face : {"Face/3/images", "Face/5/images"})
            std::filesystem::create_directories(program + face);
        return true;
    }();
    (void)folders;
    for (const char* picture : {"Face\\3\\images\\f白.bmp", "Face\\3\\images\\f白.bmp.bmp",
                                "Face\\5\\images\\f黑.bmp", "Face\\5\\images\\f黑.bmp.bmp"})
        WriteFuzzInput(GetAppPath() + picture, data, size);
    CStringArray fields;
    SplitButtonLine("f,0,1,,,,标题", fields);
    std::unique_ptr<CSelfButton> button(CreateButtonFromFields(nullptr, fields, nullptr));
    if (button == nullptr)
        return 0;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    button->GetImageRect();
    button->flags |= kSelfButtonHot;
    button->Draw(&dc, CRect(0, 0, 65, 25), nullptr, TRUE);
    return 0;
}
