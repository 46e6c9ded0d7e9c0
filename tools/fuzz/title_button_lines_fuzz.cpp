// The title strips' button files: the input as "TopTitleButton.cfg", "Resources.cfg" and the
// K-line list, loaded into groups in both looks, laid out, painted, hit and written back.
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"

#include <cstdint>
#include <filesystem>

// Every input rewrites the three settings files before the groups load them, so no input depends
// on what an earlier one saved there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("title_button_lines_fuzz");
    // The initialiser of a function-local static runs once, on the first input; later inputs reuse
    // the folder override and directories.
    static const bool folders = [] {
        const std::string program = platform::NativePath(static_cast<LPCSTR>(GetAppPath()));
        platform::SetProgramFolderOverride(program);
        std::filesystem::create_directories(program + "Setting/UserSeting");
        return true;
    }();
    (void)folders;
    const CString settings = GetUserPath(kUserPathSettings, 0);
    for (const char* file : {"TopTitleButton.cfg", "Resources.cfg", "UserSeting\\UserSeting.ini"})
        WriteFuzzInput(settings + file, data, size);
    SelfDrawBarSettings codeDrawn;
    codeDrawn.advanced = 1;
    codeDrawn.height = 30;
    CDC dc;
    // Painting needs a memory DC, so an input is dropped when none can be made.
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    const SelfDrawBarSettings* looks[] = {nullptr, &codeDrawn};
    // Null and the advanced look are each tried with four sections, so one input gives 2 x 4 = 8
    // loads, each into a group of its own.
    for (const SelfDrawBarSettings* look : looks) {
        for (const char* section : {"Top", "Right", "行情2", "左侧菜单"}) {
            SelfButtonGroup group;
            group.Load(section, "TopTitleButton.cfg", look, 1);
            group.LoadKLineButtons("分析", "Resources.cfg", look, 0);
            group.AddCategoryButton(28519);
            group.kind = 12;
            group.SetArea(CRect(0, 0, 400, 30), 1);
            group.PaintRows(&dc, 0, 0, 400, 30, look);
            group.PaintRightToLeft(&dc, 0, 0, 400, 30, look);
            group.GetExtent();
            int changed = 0;
            group.OnMouseMove(changed, 10, 10, nullptr);
            group.HitTest(10, 10);
            // Saving comes last, after layout, painting and mouse handling have worked on the
            // loaded buttons.
            group.SaveRightSection();
        }
    }
    return 0;
}
