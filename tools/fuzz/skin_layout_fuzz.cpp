// Layout files of skinned windows, as users may edit them: the input is a layout in the skin folder,
// built into controls that are then laid out and painted. The folder also holds a picture and a
// layout the input may include, and the input may include itself.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/program_folder.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_codecs.h"
#include "platform/skin/control.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_log.h"

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// A program folder under /tmp with its skin folder, made once per process.
std::string skinFolder() {
    static const std::string folder = [] {
        setenv("LMR_DISPLAY", "headless", 1);
        std::string pattern = "/tmp/skin_layout_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made)
            return std::string();
        const std::string program = std::string(made) + "/";
        platform::SetProgramFolderOverride(program);
        const std::string skin = program + "skin/";
        std::system(("mkdir -p '" + skin + "'").c_str());
        std::string png;
        platform::EncodePng(platform::ArgbImage(4, 4, 0xFF336699), png);
        writeFile(skin + "a.png", png);
        writeFile(skin + "inc.xml", "<HorizontalLayout><Button name=\"b\" normalimage=\"a.png\"/><Include "
                                    "source=\"fuzz.xml\"/></HorizontalLayout>");
        // What a layout gets wrong is the point here, not worth printing.
        DuiLib::SetSkinLogSink([](const std::string&) {});
        return skin;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = skinFolder();
    if (folder.empty())
        return 0;
    writeFile(folder + "fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    DuiLib::CPaintManagerUI manager;
    DuiLib::CDialogBuilder builder;
    std::unique_ptr<DuiLib::CControlUI> root(builder.Create("fuzz.xml", nullptr, &manager));
    if (!root)
        return 0;
    manager.InitControls(root.get(), nullptr);
    root->SetPos(RECT{0, 0, 320, 240});
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 320, 240);
    HGDIOBJ old = SelectObject(dc, bitmap);
    root->DoPaint(dc, RECT{0, 0, 320, 240});
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    root.reset();
    return 0;
}
